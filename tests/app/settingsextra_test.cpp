// The settings kept beside the settings file: zoom and recent files, read
// back whole, absent for files that predate them, and read past broken
// entries; the settings file itself keeps its numbered lines.
#include "app/settings.h"
#include "app/settingsextra.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SettingsExtra, WrittenBesideTheSettingsAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    Settings s;
    s.calcPath = QStringLiteral("calc");
    s.zoom = 250;
    s.recentFiles = {
        {QStringLiteral("/дом/отчёт; версия 2.txt"), 120, 1700000000000, 5, 9, 3},
        {QStringLiteral("/tmp/a b%20c.rtf"), 0, 0, 0, 0, 0},
    };
    ASSERT_TRUE(saveSettings(path, s).ok);
    EXPECT_EQ(readAll(path), formatSettings(s));
    EXPECT_EQ(readAll(path).count("\r\n"), 8);
    const QByteArray beside = readAll(settingsextra::pathFor(path));
    EXPECT_TRUE(beside.startsWith("[Quillet]\r\n"));
    // Only ASCII, whatever the paths.
    EXPECT_TRUE(std::all_of(beside.begin(), beside.end(), [](char c) { return c > 0; }));
    const SettingsLoad back = loadSettings(path);
    EXPECT_EQ(back.settings.zoom, 250);
    EXPECT_EQ(back.settings.recentFiles, s.recentFiles);
    EXPECT_EQ(back.settings.calcPath, QStringLiteral("calc"));
    // At their defaults there is nothing beside the settings file.
    ASSERT_TRUE(saveSettings(path, Settings{}).ok);
    EXPECT_FALSE(QFileInfo::exists(settingsextra::pathFor(path)));
    EXPECT_EQ(loadSettings(path).settings.zoom, 100);
}

TEST(SettingsExtra, BrokenEntriesAreSkipped) {
    Settings s;
    settingsextra::parse("[Quillet]\r\n"
                         "zoom=много\r\n"
                         "recent=/ok.txt;1;2;3;4;5\r\n"
                         "recent=relative.txt;1;2;3;4;5\r\n"
                         "recent=/short.txt;1;2\r\n"
                         "recent=/neg.txt;1;2;-3;4;5\r\n"
                         "recent=/nan.txt;x;2;3;4;5\r\n"
                         "garbage without equals\r\n"
                         "unknown=1\r\n"
                         "recent=/second.txt;0;0;0;0;0\n",
                         s);
    EXPECT_EQ(s.zoom, 100);
    ASSERT_EQ(s.recentFiles.size(), 2);
    EXPECT_EQ(s.recentFiles[0].path, QStringLiteral("/ok.txt"));
    EXPECT_EQ(s.recentFiles[0].firstLine, 5);
    EXPECT_EQ(s.recentFiles[1].path, QStringLiteral("/second.txt"));
    // Bytes that are no settings at all leave the defaults.
    Settings t;
    settingsextra::parse(QByteArray("\xff\xfe\x00garbage", 10), t);
    EXPECT_EQ(t.zoom, 100);
    EXPECT_TRUE(t.recentFiles.isEmpty());
}

// New documents' encoding and line breaks, by the names the status line
// gives them; a name that is none keeps the defaults (Windows-1251, CR LF).
TEST(SettingsExtra, NewDocumentsFormatByName) {
    using textfile::Encoding;
    using textfile::LineBreak;
    struct Case {
        QByteArray lines;
        Encoding encoding;
        bool mark;
        LineBreak lineBreak;
    } cases[] = {
        {"", Encoding::Cp1251, false, LineBreak::CrLf},
        {"newencoding=KOI8-R\r\nnewlinebreaks=LF\r\n", Encoding::Koi8r, false, LineBreak::Lf},
        {"newencoding=UTF-16 LE\r\n", Encoding::Utf16Le, true, LineBreak::CrLf},
        {"newencoding=Mac Cyrillic\nnewlinebreaks=CR LF\n", Encoding::MacCyrillic, false,
         LineBreak::CrLf},
        {"newencoding=EBCDIC\r\nnewlinebreaks=sometimes\r\n", Encoding::Cp1251, false,
         LineBreak::CrLf},
    };
    for (const Case& c : cases) {
        Settings s;
        settingsextra::parse("[Quillet]\r\n" + c.lines, s);
        EXPECT_EQ(s.newDocument.encoding, c.encoding) << c.lines.toStdString();
        EXPECT_EQ(s.newDocument.mark, c.mark) << c.lines.toStdString();
        EXPECT_EQ(s.newDocument.lineBreak, c.lineBreak) << c.lines.toStdString();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    Settings s;
    s.newDocument.encoding = Encoding::Cp866;
    s.newDocument.lineBreak = LineBreak::Lf;
    ASSERT_TRUE(saveSettings(path, s).ok);
    EXPECT_EQ(readAll(path).count("\r\n"), 8); // the numbered lines as they were
    EXPECT_TRUE(readAll(settingsextra::pathFor(path)).contains("newencoding=CP866\r\n"));
    EXPECT_EQ(loadSettings(path).settings.newDocument, s.newDocument);
}
