/*
 * Checks the spelling checker against the installed Russian and English hunspell dictionaries:
 * which words it reports, what it suggests, and how ignored and personal words change its answers.
 * The fixture gives each test a fresh temporary folder and keeps the personal list at a path
 * inside it, so a second Speller built on that path sees just what the first one left on disk.
 * Fixture tests are skipped when either dictionary is absent; the last test uses no fixture and
 * runs regardless.
 */
#include "spell/speller.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using spell::Script;
using spell::Speller;

namespace {

// The misspelt words of a text, joined by "|".
QString misspelt(Speller& s, const QString& text, bool html = false) {
    QStringList out;
    // Offsets refer to the text as passed in, markup included, so the words can be cut straight
    // from the source even when html is true.
    for (const spell::Word& w : s.misspelt(text, html))
        out << text.mid(w.start, w.length);
    return out.join(u'|');
}

class SpellerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Skipping inside SetUp also keeps the test body from running, so the bodies can rely on
        // both dictionaries.
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/ru_RU.dic")) ||
            !QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
            GTEST_SKIP() << "hunspell-ru and hunspell-en-us are not installed (tools/deps.sh)";
    }
    // The fixture does not create the "data" folder: a test makes it itself or relies on
    // addToPersonal to do so.
    QString personal() const { return dir.filePath(QStringLiteral("data/dictionary.txt")); }
    QTemporaryDir dir;
};

struct Case {
    const char* text;
    const char* misspelt;
    // Rows for plain text leave this out. With true, the word inside the class attribute is passed
    // over; with false, the same tag is plain text and its "ошибочкаа" is reported.
    bool html = false;
};

TEST_F(SpellerTest, FindsTheMisspeltWords) {
    Speller s(Speller::standardDictionaryDirs(), personal());
    // A Speller without dictionaries accepts every word, so the rows expecting "" would then pass
    // without testing anything.
    ASSERT_TRUE(s.hasDictionary());
    // The rows share one Speller and none teaches it a word, so their order does not matter. The
    // abbreviation limit shows in a pair: five capitals, "ЖЖЖЖЖ", pass, while six are checked and
    // reported.
    const Case cases[] = {
        {"Привет, как дела?", ""},
        {"Превет, как дила?", "Превет|дила"},
        {"The quick brown fox", ""},
        {"The quikc brown fox", "quikc"},
        {"Мы читали Shakespeare и Пушкина, а не Шекспера", "Шекспера"},
        // A Latin "р" inside a Russian word.
        {"пpивет", "пpивет"},
        // Either letter where the dictionary has the other.
        {"ёлка елка ещё еще звёзды звезды", ""},
        {"Ёлка ЗВЁЗДЫ", ""},
        // Abbreviations, digits and addresses are not words to check.
        {"ФЫВА ЖЖЖЖЖ qwrtx1 ivan@mail.ru http://xyzzy.org/qwrtz", ""},
        {"ЖЖЖЖЖЖ", "ЖЖЖЖЖЖ"},
        {"<p class=\"ошибочкаа\">ашибка&nbsp;здесь</p>", "ашибка", true},
        {"<p class=\"ошибочкаа\">", "ошибочкаа"},
        // The word at the very end, and a word cut by a line break.
        {"всё хорошо, кроме посдленего", "посдленего"},
        {"напи\r\nсать", "напи|сать"},
        {"за\u0301мок", ""},
        {"don't you’re", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(misspelt(s, QString::fromUtf8(c.text), c.html), QString::fromUtf8(c.misspelt))
            << c.text;
}

TEST_F(SpellerTest, SuggestsTheLikelyWord) {
    Speller s(Speller::standardDictionaryDirs(), personal());
    const struct {
        const char* word;
        Script script;
        const char* expected;
    } cases[] = {
        {"превет", Script::Cyrillic, "привет"}, {"сонце", Script::Cyrillic, "солнце"},
        {"карова", Script::Cyrillic, "корова"}, {"helo", Script::Latin, "hello"},
        {"recieve", Script::Latin, "receive"},
    };
    for (const auto& c : cases) {
        const QStringList got = s.suggestions(QString::fromUtf8(c.word), c.script);
        EXPECT_LE(got.size(), 5);
        // The expected word may stand anywhere among the suggestions, at most five; its rank is
        // not fixed.
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.expected)))
            << c.word << ": " << got.join(u',').toStdString();
    }
}

TEST_F(SpellerTest, IgnoredWordsPassForThisRunOnly) {
    {
        // This Speller lives in its own block, so it is destroyed before the next one starts, and
        // anything it saved on the way out would be noticed.
        Speller s(Speller::standardDictionaryDirs(), personal());
        EXPECT_FALSE(s.isCorrect(u"Квиллет", Script::Cyrillic));
        const int before = s.generation();
        s.ignoreAll(QStringLiteral("Квиллет"));
        // Only growth is required, not a step of exactly one.
        EXPECT_GT(s.generation(), before);
        EXPECT_TRUE(s.isCorrect(u"Квиллет", Script::Cyrillic));
        EXPECT_TRUE(s.isCorrect(u"КВИЛЛЕТ", Script::Cyrillic));
    }
    Speller next(Speller::standardDictionaryDirs(), personal());
    EXPECT_FALSE(next.isCorrect(u"Квиллет", Script::Cyrillic));
    // Ignoring a word must not even create the personal list.
    EXPECT_FALSE(QFile::exists(personal()));
}

TEST_F(SpellerTest, PersonalWordsSurviveARestart) {
    {
        Speller s(Speller::standardDictionaryDirs(), personal());
        // A word ignored before the dictionary was ever read still counts.
        EXPECT_EQ(s.addToPersonal(QStringLiteral("квиллетный")), QString());
        EXPECT_EQ(s.addToPersonal(QStringLiteral("Quillet")), QString());
        // Adding a known word again succeeds but writes no second line, as the file contents below
        // confirm.
        EXPECT_EQ(s.addToPersonal(QStringLiteral("квиллетный")), QString()); // once only
        EXPECT_TRUE(s.isCorrect(u"квиллетный", Script::Cyrillic));
    }
    QFile f(personal());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The list is UTF-8, one word per line in the order added, with a line feed after the last.
    // The file is opened without text mode, so a CR would show up here.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("квиллетный\nQuillet\n"));
    f.close();

    Speller next(Speller::standardDictionaryDirs(), personal());
    // A lower-case entry also accepts the capitalised form, but a word that merely begins with an
    // entry is still reported.
    EXPECT_EQ(misspelt(next, QStringLiteral("Квиллетный Quillet квиллетныйй")),
              QStringLiteral("квиллетныйй"));
}

TEST_F(SpellerTest, APersonalListWithBlanksAndAMarkReads) {
    // Opening a file for writing does not create its folder, so this comes before writeFile.
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    // If the leading mark stuck to the first word, or the blanks to the second, those words would
    // be reported below.
    writeFile(personal(), "\xEF\xBB\xBF\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\r\n\r\n  zyxwq  \n");
    Speller s(Speller::standardDictionaryDirs(), personal());
    EXPECT_EQ(misspelt(s, QStringLiteral("абвг zyxwq абвгд")), QStringLiteral("абвгд"));
}

TEST_F(SpellerTest, AListThatCannotBeWrittenSaysWhyAndTheWordStillPasses) {
    // The data folder is a file: nothing can be made inside it.
    QFile blocker(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Speller s(Speller::standardDictionaryDirs(), personal());
    EXPECT_FALSE(s.addToPersonal(QStringLiteral("квиллетный")).isEmpty());
    // The word is accepted in memory even though saving it failed.
    EXPECT_TRUE(s.isCorrect(u"квиллетный", Script::Cyrillic));
}

TEST(SpellerWithoutDictionaries, FindsNoneAndPassesEverything) {
    QTemporaryDir empty;
    Speller s({empty.path()}, QString());
    EXPECT_FALSE(s.hasDictionary());
    // The same word is reported when the Russian dictionary is loaded; with nothing to check
    // against, it passes.
    EXPECT_TRUE(s.isCorrect(u"ашибка", Script::Cyrillic));
    EXPECT_TRUE(s.suggestions(u"ашибка", Script::Cyrillic).isEmpty());
    EXPECT_TRUE(s.misspelt(u"ашибка qwrtx", false).isEmpty());
}

} // namespace
