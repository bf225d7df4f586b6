// The recent files: the list's order and cap, its menu, a file that is
// gone, and the caret, selection and first line given back when a file
// comes in again unchanged.
#include "app/recentfiles.h"
#include "app/settingsextra.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

TEST(RecentList, NewestFirstOnceAndAtMostTen) {
    // Twelve files, /f0 to /f11, go into a list that holds ten. Each goes to the front, so the two
    // oldest, /f0 and /f1, fall off the end and /f2 is last.
    QList<RecentFile> list;
    for (int i = 0; i < 12; ++i)
        recent::note(list, {QStringLiteral("/f%1.txt").arg(i)});
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first().path, QStringLiteral("/f11.txt"));
    EXPECT_EQ(list.last().path, QStringLiteral("/f2.txt"));
    // This is another spelling of /f5.txt, which is already in the list. It must replace that
    // entry and not join it: the size stays 10, the new spelling stands first, and samePath finds
    // one match.
    recent::note(list, {QStringLiteral("/x/../f5.txt")});
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(list.first().path, QStringLiteral("/x/../f5.txt"));
    EXPECT_EQ(
        std::count_if(list.begin(), list.end(),
                      [](const RecentFile& f) { return recent::samePath(f.path, "/f5.txt"); }),
        1);
    // The entry is stored as "/x/../f5.txt" by now, so removal has to compare paths as samePath
    // does and not as plain strings.
    EXPECT_TRUE(recent::remove(list, QStringLiteral("/f5.txt")));
    EXPECT_EQ(list.size(), 9);
}

TEST(RecentList, MenuTextsHaveNumberedKeysAndShortFolders) {
    EXPECT_EQ(recent::menuText(0, QStringLiteral("/дом/отчёт.txt")),
              QStringLiteral("&1 отчёт.txt — /дом"));
    EXPECT_TRUE(recent::menuText(8, QStringLiteral("/a/b.txt")).startsWith(QStringLiteral("&9 ")));
    // The tenth entry has index 9 and takes the key 0, since a menu key is a single character and
    // "10" would repeat the key 1.
    EXPECT_TRUE(recent::menuText(9, QStringLiteral("/a/b.txt")).startsWith(QStringLiteral("&0 ")));
    // A single & in a menu text marks the shortcut key, so those that belong to the names are
    // doubled. Only the one before the number stays single.
    EXPECT_EQ(recent::menuText(0, QStringLiteral("/R&D/a&b.txt")),
              QStringLiteral("&1 a&&b.txt — /R&&D"));
    // The folder alone has 1 + 30 + 1 + 30 = 62 characters, and "&1 file.txt — " adds 14. The full
    // text would be 76 long, over the limit checked below, so the folder has to be shortened with
    // an ellipsis while the file name stays whole.
    const QString deep = QStringLiteral("/") + QString(30, u'п') + QStringLiteral("/") +
                         QString(30, u'к') + QStringLiteral("/file.txt");
    const QString text = recent::menuText(0, deep);
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("file.txt")));
    EXPECT_LT(text.size(), 70);
}

class Recent : public FormFixture {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        const QString p = path(name);
        writeFile(p, bytes);
        return p;
    }
    // Goes through the menu command with the path as the dialog's answer, so the list is filled by
    // the program and not by the test.
    void open(const QString& p) {
        ui.files << p;
        run(QStringLiteral("mnufileopen"));
    }
    // Gives bare file names, so the expected lists do not depend on where the temporary folder is.
    QStringList paths() const {
        QStringList out;
        for (const RecentFile& f : form->recentFiles().list())
            out << QFileInfo(f.path).fileName();
        return out;
    }
    // Qt emits aboutToShow just before it opens a menu. Emitting it by hand lets the form refresh
    // the entries without a popup, so the texts read here are those a user would see. A separator
    // is shown as "--" to keep its place in the list.
    QStringList menuTexts() {
        QMenu* menu = form->menuFor(QStringLiteral("mnufilerecent"));
        Q_EMIT menu->aboutToShow();
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("--") : a->text());
        return out;
    }
};

TEST_F(Recent, OpenedAndSavedFilesComeFirst) {
    // Opening a, b and c leaves c in front, and saving puts d before it. Opening b again then
    // moves it up without listing it twice, which gives b, d, c, a.
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        open(file(QString::fromLatin1(n), "text"));
    setDocument(QStringLiteral("новый"));
    ui.files << path(QStringLiteral("d.txt"));
    run(QStringLiteral("mnufilesave"));
    open(path(QStringLiteral("b.txt")));
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("d.txt"),
                                    QStringLiteral("c.txt"), QStringLiteral("a.txt")}));
    const QStringList texts = menuTexts();
    // Four files, the separator and one more action.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("&1 b.txt — ")));
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("&4 a.txt — ")));
    EXPECT_EQ(texts[4], QStringLiteral("--"));
    run(QStringLiteral("mnufilerecentclear"));
    EXPECT_TRUE(paths().isEmpty());
    // With no files left the separator goes too, and a single action remains.
    EXPECT_EQ(menuTexts().size(), 1);
}

TEST_F(Recent, AFileThatIsGoneIsReportedAndTakenOut) {
    const QString a = file(QStringLiteral("a.txt"), "first");
    const QString b = file(QStringLiteral("b.txt"), "second");
    open(a);
    open(b);
    QFile::remove(a);
    // Earlier boxes are dropped, so the count below covers openEntry alone.
    ui.boxes.clear();
    // The file b was opened last and is entry 0, so the deleted a is entry 1. The failure must
    // leave the text of b in the window and take out only the entry of a.
    form->recentFiles().openEntry(1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Файл не найден: %1").arg(a));
    EXPECT_EQ(tb().text(), QStringLiteral("second"));
    EXPECT_EQ(paths(), QStringList{QStringLiteral("b.txt")});
}

TEST_F(Recent, TheSaveQuestionComesFirst) {
    const QString a = file(QStringLiteral("a.txt"), "first");
    open(a);
    setDocument(QStringLiteral("изменённый"));
    ui.buttons << MsgResult::Cancel;
    // The entry's file exists and could be read, so it is the Cancel alone that keeps the changed
    // text in the window.
    form->recentFiles().openEntry(0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вы хотите сохранить документ?"));
    EXPECT_EQ(tb().text(), QStringLiteral("изменённый"));
}

TEST_F(Recent, WhereTheUserWasComesBackWhileTheFileIsTheSame) {
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += "строка " + QByteArray::number(i) + "\r\n";
    const QString a = file(QStringLiteral("a.txt"), text);
    const QString b = file(QStringLiteral("b.txt"), "other");
    // The scroll range and the first line in view depend on the layout, so the window has to be
    // shown before they are measured.
    showWindow();
    open(a);
    const qsizetype at = tb().text().indexOf(QStringLiteral("строка 100")) + 2;
    tb().select(at, 5);
    auto* bar = tb().widget()->verticalScrollBar();
    // Scrolled after the selection is made, so the view has a position of its own that does not
    // simply follow from the caret.
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    const int firstLine = firstLineInView(*tb().widget());
    // At the top of the file a lost position and a restored one would look the same, so the test
    // insists on being well below it.
    ASSERT_GT(firstLine, 10);
    open(b);
    // Back by the list, then by a drop and by the open dialog.
    form->recentFiles().openEntry(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tb().selStart(), at);
    EXPECT_EQ(tb().selLength(), 5);
    EXPECT_EQ(firstLineInView(*tb().widget()), firstLine);
    // Opening b takes a out of the window, so the drop has to bring it in anew.
    open(b);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    Q_EMIT tb().widget()->dataDropped(&data);
    QCoreApplication::processEvents();
    EXPECT_EQ(tb().selStart(), at);
    // A file that changed starts at the top.
    open(b);
    // One line is added at the end, so the old selection would still fit the text. Starting at 0
    // therefore comes from the file having changed and not from a position out of range.
    writeFile(a, text + "ещё\r\n");
    open(a);
    QCoreApplication::processEvents();
    EXPECT_EQ(tb().selStart(), 0);
    EXPECT_EQ(tb().selLength(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(Recent, TheListAndThePlaceOutliveTheWindow) {
    const QString a = file(QStringLiteral("a.txt"), "0123456789\r\nвторая строка");
    open(a);
    // The selection lies in the second line, so the line break before it is part of the position
    // that has to survive.
    tb().select(14, 3);
    form->close();
    ASSERT_TRUE(form->isClosed());
    ScriptedServices again;
    // The new window has scripted services of its own, so the list and the selection can reach it
    // only through what the first window left on disk.
    const std::unique_ptr<Form1> next = startAgain(again, a);
    EXPECT_EQ(next->tb().selStart(), 14);
    EXPECT_EQ(next->tb().selLength(), 3);
    ASSERT_EQ(next->recentFiles().list().size(), 1);
    // A settings file with a broken entry still starts, without it.
    const QString beside = settingsextra::pathFor(path(QStringLiteral("settings")));
    QByteArray view = readAll(beside);
    ASSERT_TRUE(view.contains("recent="));
    // The broken line is put before the good one. A count of 1 then shows that reading skips it
    // and goes on, where stopping at the first error would give 0.
    view.replace("recent=", "recent=broken\r\nrecent=");
    writeFile(beside, view);
    ScriptedServices third;
    EXPECT_EQ(startAgain(third)->recentFiles().list().size(), 1);
    EXPECT_TRUE(third.boxes.isEmpty());
}
