// The file dialogs' list: Russian kinds, sizes and dates, and the programs
// alone when a program is being chosen.
#include "platform/filelistmodel.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Listed {
    QString kind;
    QString size;
};

// Members are destroyed in reverse order, so list goes before files, the model it reads from, and
// dir removes the folder last.
class FileList : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QFileSystemModel files;
    FileListModel list;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        write(QStringLiteral("notes.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Both files get the same bytes; apart from the name, tool differs only by the owner's
        // execute bit.
        write(QStringLiteral("tool"),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        list.setSourceModel(&files);
        files.setRootPath(dir.path());
        // QFileSystemModel reads a folder in a background thread and adds the rows while the event
        // loop runs. Without this wait, ten seconds at most, shown() could find the list empty or
        // incomplete.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return files.rowCount(files.index(dir.path())) == 3; }, 10000));
    }
    void write(const QString& name, QFileDevice::Permissions perms) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(perms);
    }
    // Name -> what the list shows of it.
    QMap<QString, Listed> shown() {
        QMap<QString, Listed> out;
        // An index belongs to one model, so the folder's index from files is mapped before list
        // can count or index rows under it.
        const QModelIndex root = list.mapFromSource(files.index(dir.path()));
        for (int r = 0; r < list.rowCount(root); ++r)
            out.insert(list.index(r, 0, root).data().toString(),
                       {list.index(r, 2, root).data().toString(),
                        list.index(r, 1, root).data().toString()});
        return out;
    }
};

TEST_F(FileList, KindsAndSizesInRussian) {
    const QMap<QString, Listed> all = shown();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.value(QStringLiteral("folder")).kind, QStringLiteral("Папка"));
    EXPECT_EQ(all.value(QStringLiteral("folder")).size, QString());
    EXPECT_EQ(all.value(QStringLiteral("notes.txt")).kind, QStringLiteral("Текстовый документ"));
    // Ten bytes are what write() puts there: the nine characters of #!/bin/sh and a line feed.
    EXPECT_EQ(all.value(QStringLiteral("notes.txt")).size, QStringLiteral("10 Б"));
    EXPECT_EQ(FileListModel::russianMimeComment(QStringLiteral("no/such-type")), QString());
}

TEST_F(FileList, ProgramsOnlyKeepsFoldersAndWhatCanBeRun) {
    list.setProgramsOnly(true);
    // QMap gives its keys sorted, so the expected order holds whatever order the rows come in.
    EXPECT_EQ(shown().keys(), (QStringList{QStringLiteral("folder"), QStringLiteral("tool")}));
    list.setProgramsOnly(false);
    EXPECT_EQ(shown().size(), 3);
}

} // namespace
