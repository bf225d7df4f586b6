// The settings written after the numbered lines: zoom and recent files,
// read back whole, read from files that predate them, and read past
// broken entries.
#include "app/settings.h"

#include <gtest/gtest.h>

namespace {
const QByteArray kEight = "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"calc\"\r\n#FALSE#\r\n";
} // namespace

TEST(SettingsExtra, WrittenAndReadBack) {
    Settings s;
    s.backColor = 255;
    s.calcPath = QStringLiteral("calc");
    s.zoom = 250;
    s.recentFiles = {
        {QStringLiteral("/дом/отчёт; версия 2.txt"), 120, 1700000000000, 5, 9, 3},
        {QStringLiteral("/tmp/a b%20c.rtf"), 0, 0, 0, 0, 0},
    };
    const QByteArray data = formatSettings(s);
    // Only ASCII after the numbered lines.
    const QByteArray section = data.mid(data.indexOf("[Quillet]"));
    EXPECT_TRUE(std::all_of(section.begin(), section.end(), [](char c) { return c > 0; }));
    const Settings back = parseSettings(data);
    EXPECT_EQ(back.zoom, 250);
    EXPECT_EQ(back.recentFiles, s.recentFiles);
    EXPECT_EQ(back.calcPath, QStringLiteral("calc"));
    EXPECT_EQ(back.backColor, 255u);
    // At their defaults they are not written at all.
    EXPECT_FALSE(formatSettings(Settings{}).contains("[Quillet]"));
}

TEST(SettingsExtra, OlderFilesReadAsBefore) {
    for (const QByteArray& old : {kEight, kEight.left(kEight.lastIndexOf("#FALSE#"))}) {
        const Settings s = parseSettings(old);
        EXPECT_EQ(s.calcPath, QStringLiteral("calc"));
        EXPECT_EQ(s.backColor, 255u);
        EXPECT_EQ(s.zoom, 100);
        EXPECT_TRUE(s.recentFiles.isEmpty());
    }
}

TEST(SettingsExtra, BrokenEntriesAreSkipped) {
    const QByteArray data = kEight + "[Quillet]\r\n"
                                     "zoom=много\r\n"
                                     "recent=/ok.txt;1;2;3;4;5\r\n"
                                     "recent=relative.txt;1;2;3;4;5\r\n"
                                     "recent=/short.txt;1;2\r\n"
                                     "recent=/neg.txt;1;2;-3;4;5\r\n"
                                     "recent=/nan.txt;x;2;3;4;5\r\n"
                                     "garbage without equals\r\n"
                                     "unknown=1\r\n"
                                     "recent=/second.txt;0;0;0;0;0\n";
    const Settings s = parseSettings(data);
    EXPECT_EQ(s.zoom, 100);
    ASSERT_EQ(s.recentFiles.size(), 2);
    EXPECT_EQ(s.recentFiles[0].path, QStringLiteral("/ok.txt"));
    EXPECT_EQ(s.recentFiles[0].firstLine, 5);
    EXPECT_EQ(s.recentFiles[1].path, QStringLiteral("/second.txt"));
    EXPECT_EQ(s.calcPath, QStringLiteral("calc"));
}
