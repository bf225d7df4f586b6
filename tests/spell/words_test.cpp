#include "spell/words.h"

#include <gtest/gtest.h>

using spell::findWords;
using spell::Script;

namespace {

// The words found, joined by "|", Cyrillic ones marked with a leading "*".
QString found(const QString& text, bool html = false) {
    QStringList out;
    for (const spell::Word& w : findWords(text, html))
        out << (w.script == Script::Cyrillic ? QStringLiteral("*") : QString()) +
                   text.mid(w.start, w.length);
    return out.join(u'|');
}

struct Case {
    const char* text;
    const char* words;
    bool html = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

class FindWords : public ::testing::TestWithParam<Case> {};

TEST_P(FindWords, FindsWhatIsWorthChecking) {
    const Case& c = GetParam();
    EXPECT_EQ(found(QString::fromUtf8(c.text), c.html), QString::fromUtf8(c.words)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindWords,
    ::testing::Values(
        Case{"Привет, world!", "*Привет|world"}, Case{"", ""}, Case{"  \r\n ", ""},
        Case{"ёлка Ёж", "*ёлка|*Ёж"},
        // Hyphens part words; apostrophes between letters join them.
        Case{"кто-нибудь don't ’tis", "*кто|*нибудь|don't|tis"}, Case{"rock’n’roll", "rock’n’roll"},
        // Digits, abbreviations of up to five capitals.
        Case{"в 1990г. Win32 x86 5км", "*в"}, Case{"МГУ NASA ЮНЕСКО UNESCO", "*ЮНЕСКО|UNESCO"},
        Case{"СССР-2 ТАСС-у ТАССу", "*у|*ТАССу"}, Case{"Я и A", "*и"},
        // Addresses.
        Case{"пишите на ivan.petrov@mail.ru, сайт https://пример.рф/путь?a=b и www.test.org.",
             "*пишите|*на|*сайт|*и"},
        Case{"(http://example.com) «mailto:x@y.z» ftp.gnu.org file:///tmp/abc", ""},
        Case{"a @ b", "a|b"},
        // Line breaks part words, the last word needs no ending.
        Case{"при\r\nвет\u2029дом\u2028кот", "*при|*вет|*дом|*кот"},
        // Stress marks and soft hyphens stay inside the word.
        Case{"за\u0301мок пере\u00ADнос", "*за\u0301мок|*пере\u00ADнос"},
        // Mixed alphabets go to Russian; other alphabets are left alone.
        Case{"пpивет αβγ Straße", "*пpивет|Straße"},
        // Markup: only the text between tags, entities skipped.
        Case{"<p class=\"главный\">Текст&nbsp;абзаца&#169;</p><br/>конец", "*Текст|*абзаца|*конец",
             true},
        Case{"<a\r\nhref=\"x\">ссылка</a> a < b &amp c &lt;", "*ссылка|a|b|amp|c", true},
        Case{"<p>текст</p>", "p|*текст|p", false}));

TEST(DictionaryForm, DropsStressAndSoftHyphens) {
    EXPECT_EQ(spell::dictionaryForm(u"за\u0301мок пере\u00ADнос don’t"),
              QStringLiteral("замок перенос don't"));
}

} // namespace
