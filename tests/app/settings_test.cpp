/*
 * Pins down the text format of the settings and its reading, writing and error reports. Most tests
 * hand raw bytes to parseSettings or compare what formatSettings makes, so they need no disk; the
 * load and save tests work in a temporary folder. A group of values is colour, euro rate, dollar
 * rate, three flags and the calculator path, with the spelling switch as an optional eighth. Rates
 * stand in the file multiplied by 100, and values that cannot be used fall back to the defaults of
 * Settings.
 */
#include "app/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SettingsFile, ItemsFollowTheReadingRule) {
    // Covers blanks before an item, a comma inside quotes, which does not split "a, b", and the
    // text after a closing quote, which is dropped up to the next comma.
    const QStringList items = settingsItems("  12,\"a, b\" tail, x\r\n\"open quote\r\nnext");
    // The quote left open ends with its line.
    EXPECT_EQ(items, (QStringList{QStringLiteral("12"), QStringLiteral("a, b"), QStringLiteral("x"),
                                  QStringLiteral("open quote"), QStringLiteral("next")}));
}

TEST(SettingsFile, AnOpenQuoteOnTheCalculatorLineKeepsTheLinesAfterIt) {
    const QByteArray group = "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n";
    // The two groups give fourteen items, seven each. If the open quote ran past its line, it
    // would swallow the second group's numbers up to the next quote mark, and /bin/true would no
    // longer be the seventh item of a complete group.
    const Settings s = parseSettings(group + "\"/usr/bin/calc\r\n" + group + "\"/bin/true\"\r\n");
    EXPECT_EQ(s.calcPath, QStringLiteral("/bin/true"));
    const Settings one = parseSettings(group + "\"/usr/bin/calc\r\n");
    EXPECT_EQ(one.calcPath, QStringLiteral("/usr/bin/calc"));
    // A line break kept in the path would be written back inside the quotes.
    EXPECT_FALSE(formatSettings(one).contains("calc\r\n\""));
}

TEST(SettingsFile, LastCompleteGroupWins) {
    // Two complete groups and three items left over. The leftovers must not displace the second
    // group, whose 2850 and 9000 become 28.5 and 90. Flags come as 1 and 0, as #TRUE# and #FALSE#,
    // or as a bare word.
    QByteArray data = "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"one\"\r\n"
                      "16711680\r\n2850\r\n9000\r\n#FALSE#\r\n#TRUE#\r\nfalse\r\n\"two\"\r\n"
                      "1\r\n2\r\n3\r\n";
    const Settings s = parseSettings(data);
    EXPECT_EQ(s.backColor, 16711680u);
    EXPECT_DOUBLE_EQ(s.euroRate, 28.5);
    EXPECT_DOUBLE_EQ(s.dollarRate, 90.0);
    EXPECT_FALSE(s.exitOnEsc);
    EXPECT_TRUE(s.dosToWin);
    EXPECT_FALSE(s.joinVSK);
    EXPECT_EQ(s.calcPath, QStringLiteral("two"));
}

TEST(SettingsFile, BadFilesGiveDefaults) {
    const Settings def;
    // No items, too few items, bytes that are not text, and nothing but quote marks: none of them
    // makes a usable group.
    for (const QByteArray& data : {QByteArray(), QByteArray("1\r\n2\r\n3\r\n"),
                                   QByteArray("\x01\x02garbage\xff"), QByteArray("\"\"\"\"\"")}) {
        const Settings s = parseSettings(data);
        EXPECT_EQ(s.backColor, def.backColor);
        EXPECT_EQ(s.euroRate, 0);
        EXPECT_FALSE(s.exitOnEsc);
        EXPECT_TRUE(s.calcPath.isEmpty());
    }
    // Values that do not convert, or are out of range, keep their defaults.
    const Settings s = parseSettings("-5\r\nabc\r\n-100\r\nmaybe\r\n7\r\n#True#\r\nc\r\n");
    // Each value is judged alone: -5 is no colour, abc no number and maybe no flag, yet 7 still
    // reads as true, #True# is taken whatever its case, and the path c is kept.
    EXPECT_EQ(s.backColor, 0xFFFFFFu);
    EXPECT_EQ(s.euroRate, 0);
    EXPECT_EQ(s.dollarRate, 0); // a rate below zero is no rate
    EXPECT_FALSE(s.exitOnEsc);
    EXPECT_TRUE(s.dosToWin);
    EXPECT_TRUE(s.joinVSK);
    EXPECT_EQ(s.calcPath, QStringLiteral("c"));
}

TEST(SettingsFile, WriteAndReadBack) {
    Settings s;
    s.backColor = 0x00C0FFEE & 0xFFFFFF;
    s.euroRate = 28.5;
    s.dollarRate = 91.123456;
    s.exitOnEsc = true;
    s.joinVSK = true;
    s.calcPath = QStringLiteral("/usr/bin/калькулятор");
    const QByteArray bytes = formatSettings(s);
    // 91.123456 is written as 9112.3456, so digits beyond the hundredths are not cut off.
    EXPECT_TRUE(bytes.startsWith(QByteArray::number(0xC0FFEE) + "\r\n2850\r\n9112.3456\r\n"));
    EXPECT_TRUE(bytes.endsWith("\"\r\n#TRUE#\r\n"));
    // Seven lines for the older values and one for the spelling switch, each ended by a line
    // break, the last one included.
    EXPECT_EQ(bytes.count("\r\n"), 8);
    const Settings r = parseSettings(bytes);
    EXPECT_EQ(r.backColor, s.backColor);
    EXPECT_DOUBLE_EQ(r.euroRate, 28.5);
    EXPECT_DOUBLE_EQ(r.dollarRate, 91.123456);
    EXPECT_TRUE(r.exitOnEsc);
    EXPECT_FALSE(r.dosToWin);
    EXPECT_TRUE(r.joinVSK);
    EXPECT_EQ(r.calcPath, s.calcPath);
}

TEST(SettingsFile, TheSpellingSwitchIsTheEighthLine) {
    const QByteArray seven = "255\r\n100\r\n200\r\n1\r\n0\r\n1\r\n\"calc\"\r\n";
    // Sixteen items make two groups of eight, so the 0 of the first is overruled by #TRUE# in the
    // last. An eighth item that is no flag leaves the switch at its default, on, and does not
    // spoil the seven before it.
    struct Case {
        QByteArray data;
        bool spell;
        const char* calc;
    } cases[] = {
        {seven, true, "calc"},                                  // an older file: on
        {seven + "#FALSE#\r\n", false, "calc"},                 // off
        {seven + "0\r\n" + seven + "#TRUE#\r\n", true, "calc"}, // the last group
        {seven + seven, true, "calc"},                          // two older groups
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nnonsense\r\n", true, "7"},
    };
    for (const Case& c : cases) {
        const Settings s = parseSettings(c.data);
        EXPECT_EQ(s.spellCheck, c.spell) << c.data.toStdString();
        EXPECT_EQ(s.calcPath, QString::fromLatin1(c.calc)) << c.data.toStdString();
    }
    Settings off;
    off.spellCheck = false;
    EXPECT_FALSE(parseSettings(formatSettings(off)).spellCheck);
}

TEST(SettingsFile, RatesSurviveTheFile) {
    // The written form is the rate times 100 in the shortest fitting notation: 14123.4567 gives
    // 1412345.67, and 1e300 gives 1e+302.
    struct Case {
        double rate;
        const char* written;
    } cases[] = {
        {28.5, "2850"},    {91.12, "9112"}, {14123.4567, "1412345.67"},         {1e-10, "1e-08"},
        {1e300, "1e+302"}, {0, "0"},        {123456789012.34, "12345678901234"}};
    for (const Case& c : cases) {
        Settings s;
        s.euroRate = c.rate;
        const QByteArray bytes = formatSettings(s);
        // Splitting at the carriage return leaves the line feed at the front of the second line,
        // which trimmed() removes.
        EXPECT_EQ(bytes.split('\r').value(1).trimmed(), QByteArray(c.written)) << c.rate;
        // The tolerance is relative, since scaling by 100 and back may round the last digits. For
        // a rate of 0 it is 0, so that one must come back exactly.
        EXPECT_NEAR(parseSettings(bytes).euroRate, c.rate, std::abs(c.rate) * 1e-14) << c.rate;
    }
}

TEST(SettingsFile, RatesOfZeroOrLessAreNotSet) {
    for (const char* rate : {"-350", "-0.01", "0", "-1e300"}) {
        // The same text fills both rate lines of an otherwise valid group, so a zero result comes
        // from the rate and not from a group cut short.
        const Settings s = parseSettings(QByteArray("0\r\n") + rate + "\r\n" + rate +
                                         "\r\n0\r\n0\r\n0\r\n\"\"\r\n");
        EXPECT_EQ(s.euroRate, 0) << rate;
        EXPECT_EQ(s.dollarRate, 0) << rate;
    }
}

TEST(SettingsFile, AFileThatIsThereButCannotBeReadSaysWhy) {
    QTemporaryDir dir;
    // A missing file is no error, as on a first start; a folder in its place is one, though found
    // is false there too.
    EXPECT_TRUE(loadSettings(dir.filePath(QStringLiteral("missing"))).error.isEmpty());
    const SettingsLoad folder = loadSettings(dir.path());
    EXPECT_FALSE(folder.found);
    EXPECT_FALSE(folder.error.isEmpty());
}

TEST(SettingsFile, CalcPathsThatTheFileCannotHold) {
    EXPECT_TRUE(storableCalcPath(QStringLiteral("/usr/bin/калькулятор")));
    // A quote mark inside the path would end the quoted item early when read back.
    EXPECT_FALSE(storableCalcPath(QStringLiteral("/opt/my \"calc\"")));
    EXPECT_FALSE(storableCalcPath(QStringLiteral("/opt/计算器")));
}

TEST(SettingsFile, UnwritablePathIsReported) {
    QTemporaryDir dir;
    EXPECT_TRUE(saveSettings(dir.filePath(QStringLiteral("settings")), Settings()));
    // The parent folders do not exist, and saving must report that through the result.
    const IoResult bad =
        saveSettings(dir.filePath(QStringLiteral("no/such/folder/settings")), Settings());
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error.isEmpty());
}
