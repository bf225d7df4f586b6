// A save over a file the user may not, or should not, change: the question
// comes first, whoever runs the program, and No leaves the file as it was.
#include "formfixture.h"
#include "testfiles.h"

#include <QFile>

#include <sys/stat.h>

// The parameter is the file's name, whose ending picks the format, so the plain text and the RTF
// save both have to pass the same checks.
class ReadOnlySave : public FormFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReadOnlySave, AReadOnlyFileIsAskedAboutFirst) {
    const QString p = path(QString::fromLatin1(GetParam()));
    writeFile(p, "old");
    const QByteArray name = QFile::encodeName(p);
    // Comes after writeFile, which needs the file writable.
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    setDocument(QStringLiteral("новый текст"));
    const QString question = QStringLiteral("Файл только для чтения. Всё равно записать?");

    ui.files << p;
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufilesave"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, question);
    EXPECT_EQ(readAll(p), QByteArray("old"));
    // After No nothing is recorded as saved, so the document still counts as unsaved.
    EXPECT_TRUE(state().savedText.isEmpty());

    ui.files << p;
    ui.buttons << MsgResult::Yes;
    run(QStringLiteral("mnufilesave"));
    // The boxes add up over both saves, so 2 means one more question.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, question);
    // Only a difference is asked for, since the bytes written depend on the format.
    EXPECT_NE(readAll(p), QByteArray("old"));
    EXPECT_EQ(state().savedText, TextDigest::of(u"новый текст"));
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0444)); // still read-only
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlySave, ::testing::Values("old.txt", "old.rtf"));

TEST_F(FormFixture, AWritableFileIsSavedWithoutAQuestion) {
    const QString p = path(QStringLiteral("a.txt"));
    writeFile(p, "old");
    setDocument(QStringLiteral("new"));
    ui.files << p;
    run(QStringLiteral("mnufilesave"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Only the start is compared, because a text save ends the last line with CR LF.
    EXPECT_TRUE(readAll(p).startsWith("new"));
}
