// The RTF reader and writer: fixtures written by a real word processor,
// the pieces of RTF one by one, hostile input, and round trips.
#include "rtfcompare.h"

#include "rtf/units.h"
#include "text/codepages.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// A missing file is recorded as a failure without ending the test, since a function that returns a
// value cannot use ASSERT. The caller then gets empty bytes, so further failures may follow from
// the first.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(QUILLET_SOURCE_DIR "/tests/rtf/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return f.readAll();
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// ---------------------------------------------------------------- fixtures

// Each fixture was converted by LibreOffice from the source of the same
// name under fixtures/sources/; .txt holds the plain text it must give and
// .expected every paragraph and run with its formatting.
class Fixture : public ::testing::TestWithParam<const char*> {};

// The stored .txt ends with a line feed that plainText() does not give, hence the one added before
// comparing. The read is asserted first, because a document from a failed read would only bury the
// reader's own error.
TEST_P(Fixture, GivesItsTextAndFormatting) {
    const QString name = QString::fromLatin1(GetParam());
    rtf::ReadResult r;
    auto doc = readDoc(fixture(name + ".rtf"), &r);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(plainText(*doc) + '\n', QString::fromUtf8(fixture(name + ".txt")));
    EXPECT_EQ(describe(*doc), QString::fromUtf8(fixture(name + ".expected")));
}

// Compares two readings, not bytes: the writer may spell the file differently from the word
// processor as long as the description comes out the same. It says nothing about whether the first
// reading was right; the test above does that.
TEST_P(Fixture, SurvivesOurWriter) {
    auto doc = readDoc(fixture(QString::fromLatin1(GetParam()) + ".rtf"));
    auto back = readDoc(rtf::write(*doc));
    EXPECT_EQ(describe(*back), describe(*doc));
}

// Each name runs through both tests above. A new one needs its .rtf, .txt and .expected files in
// the fixtures directory.
INSTANTIATE_TEST_SUITE_P(LibreOffice, Fixture,
                         ::testing::Values("formatting", "lists", "table", "unicode", "cjk",
                                           "footnotes"));

// Hand-made files, one per construct that word processors write and that
// LibreOffice here does not (double-byte code pages, stray \*, text in
// \nesttableprops, Word's footnotes): each gives the text of its .txt, and
// gives it again after our writer.
TEST(Constructs, GiveTheirTextAndKeepItThroughASave) {
    const QDir dir(QStringLiteral(QUILLET_SOURCE_DIR "/tests/rtf/fixtures/constructs"));
    const QStringList names = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    // Guards against a wrong path or an emptied directory, where the loop below would run no
    // checks and the test would pass.
    ASSERT_GE(names.size(), 8);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Drops the four characters of ".rtf", so gbk.rtf is checked against gbk.txt.
        const QString base = name.chopped(4);
        rtf::ReadResult r;
        auto doc = readDoc(fixture("constructs/" + name), &r);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QString text = plainText(*doc);
        EXPECT_EQ(text + '\n', QString::fromUtf8(fixture("constructs/" + base + ".txt")));
        // The saved copy is compared with the first reading for formatting too, although there is
        // no .expected file to say what that formatting should be.
        auto back = readDoc(rtf::write(*doc));
        EXPECT_EQ(plainText(*back), text);
        EXPECT_EQ(describe(*back), describe(*doc));
    }
}

TEST(FixtureFacts, DoubleByteFontNamesAndFootnoteMarks) {
    auto jis = readDoc(fixture("constructs/shift-jis.rtf"));
    EXPECT_EQ(family(jis->find(u8("世界")).charFormat()), u8("ＭＳ 明朝"));
    auto gbk = readDoc(fixture("constructs/gbk.rtf"));
    EXPECT_EQ(family(gbk->find(u8("印刷")).charFormat()), u8("宋体"));
    // The anchors are superscript numbers where the notes stood, and so is
    // each note's own number; the notes keep their formatting.
    auto notes = readDoc(fixture("constructs/footnotes-word.rtf"));
    // The second note has two paragraphs and only the first carries the number. The body is at 12
    // points and the notes at 10, so a note that took over the format of the text around its
    // anchor would show here.
    EXPECT_EQ(describe(*notes), u8("P left li=0 ri=0 fi=0\n"
                                   "  [Текст] font=Times New Roman pt=12\n"
                                   "  [1] sup font=Times New Roman pt=12\n"
                                   "  [ и ещё] font=Times New Roman pt=12\n"
                                   "  [2] sup font=Times New Roman pt=12\n"
                                   "  [.] font=Times New Roman pt=12\n"
                                   "P left li=0 ri=0 fi=0\n"
                                   "  [Конец.] font=Times New Roman pt=12\n"
                                   "P left li=0 ri=0 fi=0\n"
                                   "  [__________] font=Times New Roman pt=12\n"
                                   "P left li=0 ri=0 fi=0\n"
                                   "  [1] sup font=Times New Roman pt=10\n"
                                   "  [ Первая сноска.] font=Times New Roman pt=10\n"
                                   "P left li=0 ri=0 fi=0\n"
                                   "  [2] sup font=Times New Roman pt=10\n"
                                   "  [ Вторая] font=Times New Roman pt=10\n"
                                   "P left li=0 ri=0 fi=0\n"
                                   "  [сноска.] font=Times New Roman pt=10\n"));
}

// Every double-byte code page that files name is readable on this platform;
// Johab, which the system's converters lack, reads as U+FFFD.
TEST(CodePages, DoubleBytePagesComeFromTheSystem) {
    using codepages::DoubleByteTable;
    for (int cp : {932, 936, 949, 950, 10001})
        EXPECT_NE(DoubleByteTable::of(cp), nullptr) << cp;
    // No table is the answer both for a double-byte page that cannot be read and, on the next
    // line, for a page that is single-byte. Callers have to tell the two apart themselves.
    EXPECT_EQ(DoubleByteTable::of(1361), nullptr);
    EXPECT_EQ(DoubleByteTable::of(1251), nullptr);
    // A lead and a trail byte go in together and give one character; single() is for a byte that
    // is a character by itself, such as the half-width katakana at 0xB1.
    EXPECT_EQ(DoubleByteTable::of(932)->pair(0x82, 0xA0), u'\u3042'); // あ
    EXPECT_EQ(DoubleByteTable::of(932)->single(0xB1), u'\uFF71');     // ｱ
    EXPECT_EQ(DoubleByteTable::of(10001)->single(0xFD), u'\u00A9');
}

// The facts a person checks by eye, spelled out on top of the golden files.
struct CharFact {
    // The fixture's name without its .rtf ending.
    const char* fixture;
    // Has to be the whole text of a run, since the test looks for it between describe()'s
    // brackets.
    const char* text;
    const char* facts; // describe()'s run attributes
};

TEST(FixtureFacts, Runs) {
    const CharFact facts[] = {
        {"formatting", "Жирный", " b font=Liberation Serif pt=12"},
        {"formatting", "Курсив", " i font=Liberation Serif pt=12"},
        {"formatting", "Подчёркнутый", " u font=Liberation Serif pt=12"},
        {"formatting", "Зачёркнутый", " s font=Liberation Serif pt=12"},
        {"formatting", "Красный", " fg=#ff0000 font=Liberation Serif pt=12"},
        {"formatting", "Blue", " fg=#0000ff font=Liberation Serif pt=12"},
        {"formatting", "Жёлтый фон", " bg=#ffff00 font=Liberation Serif pt=12"},
        {"formatting", "Мелкий", " font=Liberation Serif pt=8"},
        {"formatting", "Крупный", " font=Liberation Serif pt=20"},
        {"formatting", "Моноширинный", " font=Liberation Mono pt=12"},
        {"formatting", "Рубленый", " font=DejaVu Sans pt=12"},
        {"table", "Москва", " b font=Liberation Serif pt=12"},
    };
    // The line searched for runs from the opening bracket to the line feed, so both ends are
    // fixed: an extra attribute, a longer run or a size of 120 in place of 12 fails. The same line
    // anywhere in the document satisfies it, so the text should occur once.
    for (const CharFact& f : facts) {
        auto doc = readDoc(fixture(QString::fromLatin1(f.fixture) + ".rtf"));
        const QString line = "  [" + u8(f.text) + "]" + u8(f.facts) + "\n";
        EXPECT_TRUE(describe(*doc).contains(line)) << f.fixture << ": " << f.text;
    }
}

TEST(FixtureFacts, Paragraphs) {
    auto doc = readDoc(fixture("formatting.rtf"));
    auto blockOf = [&](const char* text) { return doc->find(u8(text)).block().blockFormat(); };
    // The mask strips the vertical bits of the alignment, which would otherwise spoil the
    // comparison.
    EXPECT_EQ(blockOf("По центру").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(blockOf("Справа").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(blockOf("По ширине").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    const QTextBlockFormat indented = blockOf("Отступы");
    // There are 1440 twips to the inch, so these are indents of one inch, half an inch and a
    // quarter. Converting the document's margins back to twips gives whole numbers to compare.
    EXPECT_EQ(units::marginToTwips(indented.leftMargin()), 1440);
    EXPECT_EQ(units::marginToTwips(indented.rightMargin()), 720);
    EXPECT_EQ(units::marginToTwips(indented.textIndent()), 360);

    auto lists = readDoc(fixture("lists.rtf"));
    // Blocks of one list share a single QTextList, so the count of 3 proves that the items were
    // joined and not given a list each.
    const QTextList* bullets = lists->find(u8("Молоко")).block().textList();
    ASSERT_TRUE(bullets);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullets->count(), 3);
    const QTextList* numbers = lists->find(u8("Второй")).block().textList();
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->count(), 2);
    // The list has to end where its items end: a paragraph after it that kept the list would be
    // drawn with a marker.
    EXPECT_FALSE(lists->find(u8("Конец")).block().textList());
    // The markers are the list's to draw, never text.
    EXPECT_FALSE(plainText(*lists).contains(QChar(0x2022)));
    EXPECT_FALSE(plainText(*lists).contains(u8("1.")));
}

// ---------------------------------------------------------------- reading

struct TextCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // A C string ends at its first zero byte, so input with a NUL inside cannot be tested from
    // this table; BrokenInputNeverFails has one.
    const char* rtf;
    const char* text; // UTF-8
};

class ReadsText : public ::testing::TestWithParam<TextCase> {};

// The success flag is checked without stopping, so that a case that fails shows its text as well
// as the error.
TEST_P(ReadsText, AsExpected) {
    rtf::ReadResult r;
    auto doc = readDoc(GetParam().rtf, &r);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(plainText(*doc), u8(GetParam().text));
}

const TextCase kTextCases[] = {
    {"plain", R"({\rtf1 Hello})", "Hello"},
    {"control_symbols", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})", "a\\b{c}d\u00a0ef\u2011g"},
    {"default_cp1252", R"({\rtf1\ansi caf\'e9 \'80})", "café €"},
    {"ansicpg1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2 \'b9})", "Привет №"},
    {"fcharset_decides",
     R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0 \'e9\f1 \'e9})", "éй"},
    {"mac_cyrillic_charset", R"({\rtf1\mac{\fonttbl{\f0\fcharset89 Geneva;}}\f0 \'8f\'f0\'e8})",
     "При"},
    {"cpg_in_font", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1253 Greek;}}\f0 \'e1})", "α"},
    {"unicode_uc1", R"({\rtf1 \u1055?\u1088?})", "Пр"},
    {"unicode_uc0", R"({\rtf1\uc0 \u1055\u1088 x})", "Прx"},
    {"unicode_uc2_hex", R"({\rtf1\uc2 \u1055\'3f\'3fa})", "Пa"},
    {"unicode_negative", R"({\rtf1 \u-3913?})", "\uf0b7"},
    {"surrogate_pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
    {"lone_surrogate", R"({\rtf1 \u-10179?x})", "\ufffdx"},
    {"unicode_out_of_range", R"({\rtf1 \u99999999?\u-99999?})", "\ufffd\ufffd"},
    {"uc_stops_at_group", R"({\rtf1\uc3 {\u1055}ab})", "Пab"},
    {"uc_scoped", R"({\rtf1 {\uc0 \u1055}\u1088?})", "Пр"},
    {"bin_skipped", "{\\rtf1 a{\\pict\\bin4 }}}}b}x}", "ax"},
    {"bin_outside_pict", "{\\rtf1 a\\bin3 {{{b}", "ab"},
    {"star_destination", R"({\rtf1 a{\*\unknown text}b})", "ab"},
    {"star_before_known_word", R"({\rtf1 a{\*\b text}b})", "ab"},
    {"unknown_words_ignored", R"({\rtf1 a\foo\bar12 b})", "ab"},
    {"unknown_group_shows", R"({\rtf1 a{\foo b}c})", "abc"},
    {"field_result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} end})",
     "link end"},
    {"field_unstarred", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 7}}})", "7"},
    {"skipped_parts",
     R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}{\*\generator G;}{\object{\*\objdata 01}{\result R}}body})",
     "body"},
    // Double-byte code pages: a lead byte pairs with the next byte, whatever
    // token brings it; anything else between them loses the character.
    {"dbcs_raw_bytes", "{\\rtf1\\ansicpg936 \xd6\xd0\xce\xc4}", "中文"},
    {"dbcs_raw_lead_hex_trail", "{\\rtf1\\ansicpg936 \xd6\\'d0}", "中"},
    {"dbcs_lead_at_group_end", R"({\rtf1\ansicpg932 {\'82}\'b1x})", "\ufffd\uff71x"},
    {"dbcs_lead_before_par", R"({\rtf1\ansicpg932 \'82\par x})", "\ufffd\nx"},
    {"dbcs_lead_before_space", R"({\rtf1\ansicpg932 \'82 x})", "\ufffd x"},
    {"dbcs_unmapped_pair", R"({\rtf1\ansicpg932 \'85\'41x})", "\ufffdx"},
    {"dbcs_johab_unreadable", R"({\rtf1\ansicpg1361 \'88\'61x})", "\ufffdx"},
    {"dbcs_font_over_document", R"({\rtf1\ansicpg932{\fonttbl{\f0\fcharset0 A;}}\f0 \'e9})", "é"},
    {"dbcs_symbol_font", R"({\rtf1\ansicpg932{\fonttbl{\f0\fcharset2 Symbol;}}\f0 \'82\'a0})",
     "\u0082\u00a0"},
    // \ucN counts the bytes of the fallback, so a pair counts two; under a
    // count of one a pair is still skipped whole, trail bytes that look like
    // lead bytes or like a backslash included.
    {"uc2_skips_a_pair", R"({\rtf1\ansicpg936 \uc2\u21360\'d3\'a1\u21047\'cb\'a2x})", "印刷x"},
    {"uc1_skips_a_pair", R"({\rtf1\ansicpg936 \uc1\u21360\'d3\'a1\u21047\'cb\'a2x})", "印刷x"},
    {"uc1_skips_a_raw_pair", "{\\rtf1\\ansicpg936 \\uc1\\u21360\xd3\xa1x}", "印x"},
    {"uc1_pair_with_backslash_trail", R"({\rtf1\ansicpg932 \uc1\u12477\'83\\x})", "ソx"},
    {"uc1_single_byte_katakana", R"({\rtf1\ansicpg932 \uc1\u12450\'b1x})", "アx"},
    // A \* opens a destination only right after the brace.
    {"star_mid_group", R"({\rtf1 a{\b\*\cs7 b}c})", "abc"},
    {"star_after_text", R"({\rtf1 a{b\*\foo c}d})", "abcd"},
    {"nesttableprops_text",
     R"({\rtf1 \intbl a\cell{\*\nesttableprops\intbl b\nestcell\nestrow}\cell\row})", "a\tb\t"},
    // Footnotes: a number where each stands, the notes after a line.
    {"footnote", R"({\rtf1 a{\footnote  note}b})", "a1b\n__________\n1 note"},
    {"footnote_empty", R"({\rtf1 a{\footnote}b})", "a1b\n__________\n1 "},
    {"footnote_cut_short", R"({\rtf1 a{\footnote note)", "a1\n__________\n1 note"},
    {"footnote_in_footnote", R"({\rtf1 a{\footnote x{\footnote y}z}b})", "a1b\n__________\n1 xz"},
    {"footnote_hidden", R"({\rtf1 a{\v{\footnote x}}b})", "ab"},
    {"footnote_in_cell", R"({\rtf1 \intbl a{\footnote x}\cell b\cell\row after})",
     "a1\tb\nafter\n__________\n1 x"},
    {"footnote_ends_in_par", R"({\rtf1 a{\footnote x\par}b{\footnote y}})",
     "a1b2\n__________\n1 x\n2 y"},
    {"par_and_line", R"({\rtf1 a\par b\line c\par})", "a\nb\nc"},
    {"page_and_column_breaks", R"({\rtf1 a\page b\column c})", "a\nb\nc"},
    {"backslash_newline_is_par", "{\\rtf1 a\\\nb}", "a\nb"},
    {"last_par_dropped_once", R"({\rtf1 a\par\par})", "a\n"},
    {"tab", R"({\rtf1 a\tab b})", "a\tb"},
    {"special_chars", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     "—–•‘’“”"},
    {"table_rows",
     R"({\rtf1 \trowd\cellx1\cellx2\cellx3\intbl a\cell b\cell c\cell\row\trowd\intbl d\cell\cell f\cell\row after\par})",
     "a\tb\tc\nd\t\tf\nafter"},
    {"cell_paragraphs", R"({\rtf1 \intbl a\par b\line c\cell d\cell\row})", "a b c\td"},
    {"upr", R"({\rtf1 {\upr{ansi}{\*\ud{\u1046?}}}})", "Ж"},
    {"hidden", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
    {"pntext_is_marker", R"({\rtf1 {\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}item\par})",
     "item"},
    {"listtext_is_marker", R"({\rtf1 {\listtext 1.\tab}\ls1 item})", "item"},
    {"raw_crlf_ignored", "{\\rtf1 a\r\nb}", "ab"},
    {"data_after_end", R"({\rtf1 a}b{c})", "a"},
    {"stray_close", R"({\rtf1 a}}}})", "a"},
};

// Names each test after its case, as in Pieces/ReadsText.AsExpected/tab, so that a failure or a
// filter speaks of the construct and not of an index.
INSTANTIATE_TEST_SUITE_P(Pieces, ReadsText, ::testing::ValuesIn(kTextCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RtfRead, CharacterFormatting) {
    // \deff1 makes Arial the starting font although Courier comes first, and \plain returns to it
    // as well as to 12 points. Sizes are in half-points, so \fs40 is 20. The lone semicolon at the
    // head of the colour table is entry 0, which makes red 1 and green 2.
    auto doc = readDoc(
        R"({\rtf1\ansi\deff1{\fonttbl{\f0 Courier;}{\f1 Arial;}}{\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
        R"(a{\b b\b0 c}{\i\ul d\ulnone e}{\strike f}{\cf1\highlight2 g}\fs40 h\plain i\f0 j})");
    EXPECT_EQ(describe(*doc), QStringLiteral("P left li=0 ri=0 fi=0\n"
                                             "  [a] font=Arial pt=12\n"
                                             "  [b] b font=Arial pt=12\n"
                                             "  [c] font=Arial pt=12\n"
                                             "  [d] i u font=Arial pt=12\n"
                                             "  [e] i font=Arial pt=12\n"
                                             "  [f] s font=Arial pt=12\n"
                                             "  [g] fg=#ff0000 bg=#008000 font=Arial pt=12\n"
                                             "  [h] font=Arial pt=20\n"
                                             "  [i] font=Arial pt=12\n"
                                             "  [j] font=Courier pt=12\n"));
}

TEST(RtfRead, ParagraphFormatting) {
    // \par starts a paragraph with the format of the last, so b is centred like a; \pard is what
    // resets it for c. The description counts 15 twips to the unit: 300, 150 and -75 come out as
    // 20, 10 and -5.
    auto doc =
        readDoc(R"({\rtf1 \qc a\par b\par\pard c\par\qr\li300\ri150\fi-75 d\par\pard\qj e})");
    // The pattern removes the run lines, which begin with blanks and a bracket, and leaves one P
    // line for each paragraph.
    EXPECT_EQ(describe(*doc).remove(QRegularExpression(" *\\[[^\n]*\n")),
              QStringLiteral("P center li=0 ri=0 fi=0\n"
                             "P center li=0 ri=0 fi=0\n"
                             "P left li=0 ri=0 fi=0\n"
                             "P right li=20 ri=10 fi=-5\n"
                             "P justify li=0 ri=0 fi=0\n"));
}

// Paragraphs of one format go into the document together; each still ends
// with its own format where the format, a list or a raw break intervenes.
TEST(RtfRead, ParagraphsReadTogetherKeepTheirOwnFormats) {
    // \qc holds until the next \pard, so c, d and f are all centred, and the bold e inside d's
    // paragraph must not split it. Numbering starts at g and has to be gone at h.
    auto doc =
        readDoc(R"({\rtf1 a\par b\par\qc c\par d {\b e}\par f\par\pard)"
                R"({\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}g\par\pard h\par i\'0dj\par k\par})");
    EXPECT_EQ(describe(*doc).remove(QRegularExpression(" *\\[[^\n]*\n")),
              QStringLiteral("P left li=0 ri=0 fi=0\n"
                             "P left li=0 ri=0 fi=0\n"
                             "P center li=0 ri=0 fi=0\n"
                             "P center li=0 ri=0 fi=0\n"
                             "P center li=0 ri=0 fi=0\n"
                             "P left li=0 ri=0 fi=0 list=-4/1\n"
                             "P left li=0 ri=0 fi=0\n"
                             "P left li=0 ri=0 fi=0\n"
                             "P left li=0 ri=0 fi=0\n"));

    // Read into the middle of a centred paragraph: the paragraph that takes
    // the host's tail keeps the host's format.
    QTextDocument host;
    QTextCursor c(&host);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("head tail");
    // Position 5 is just after "head " with its blank, so the read splits the host's paragraph in
    // two.
    c.setPosition(5);
    ASSERT_TRUE(rtf::read(QByteArrayView(R"({\rtf1 \qr A\par B\par C})"), c).ok);
    // A joins the head and C the tail. The first two paragraphs are right-aligned by the
    // fragment's \qr, but the third ends with the host's own paragraph mark and stays centred.
    EXPECT_EQ(plainText(host), "head A\nB\nCtail");
    const Qt::Alignment want[] = {Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter};
    int i = 0;
    for (QTextBlock b = host.begin(); b.isValid(); b = b.next(), ++i)
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, want[i]) << i;
}

TEST(RtfRead, OldStyleAndNumberedLists) {
    // The second bullet has a marker but no \pn group and still belongs to the first one's list,
    // because the paragraph keeps its numbering until \pard. Likewise no \pard stands between x
    // and inferred, while the one before plain ends the list.
    auto doc = readDoc(R"({\rtf1 {\pntext\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}one\par)"
                       R"({\pntext\'b7\tab}two\par\pard{\*\pn\pnlvlbody\pndec}x\par)"
                       R"({\pntext 1.\tab}inferred\par\pard plain})");
    EXPECT_EQ(plainText(*doc), u8("one\ntwo\nx\ninferred\nplain"));
    const QTextList* l = doc->begin().textList();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->format().style(), QTextListFormat::ListDisc);
    // Two items in one list, not two lists of one.
    EXPECT_EQ(l->count(), 2);
    EXPECT_EQ(doc->findBlockByNumber(2).textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(doc->findBlockByNumber(3).textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_FALSE(doc->findBlockByNumber(4).textList());
}

TEST(RtfRead, InsertsAtTheCursorReplacingTheSelection) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("left [sel] right");
    // The selection runs from 5 to 10 and covers "[sel]", brackets included.
    c.setPosition(5);
    c.setPosition(10, QTextCursor::KeepAnchor);
    ASSERT_TRUE(rtf::read(QByteArrayView(R"({\rtf1 \pard\ql {\b new}\par})"), c).ok);
    EXPECT_EQ(plainText(doc), "left new right");
    // Insertion began at 5 and put in three characters, so the cursor ends at 8, behind them. The
    // final \par adds no paragraph here.
    EXPECT_EQ(c.position(), 8);
    // A fragment without a paragraph of its own keeps the paragraph it went into.
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Goes in at the 8 where the first read left the cursor, so this also shows that the same
    // cursor can be used again.
    ASSERT_TRUE(rtf::read(QByteArrayView(R"({\rtf1 A\par B})"), c).ok);
    EXPECT_EQ(plainText(doc), "left newA\nB right");
}

TEST(RtfRead, NotRtfIsAnErrorAndChangesNothing) {
    QTextDocument doc;
    doc.setPlainText("keep");
    QTextCursor c(&doc);
    // With everything selected, a reader that cleared the selection before it checked the header
    // would lose the text, and the check for "keep" would fail.
    c.select(QTextCursor::Document);
    // An empty input, plain text, a misspelt header and one without its backslash: each must be
    // refused with a message.
    for (const char* data : {"", "plain text", "{\\rtx1 a}", "  {rtf1}"}) {
        const rtf::ReadResult r = rtf::read(QByteArrayView(data), c);
        EXPECT_FALSE(r.ok) << data;
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(plainText(doc), "keep");
    }
}

TEST(RtfRead, TextOverloadTakesWideCharactersAsText) {
    QTextDocument doc;
    QTextCursor c(&doc);
    ASSERT_TRUE(
        rtf::read(QStringView(u8("{\\rtf1\\ansi\\ansicpg1251 Жук \\'e6{\\b \\u1078?}}")), c).ok);
    EXPECT_EQ(plainText(doc), u8("Жук жж"));
    // Blanks and line feeds before the header are allowed, but a header that breaks off before it
    // is complete is not recognised.
    EXPECT_TRUE(rtf::looksLikeRtf(QStringView(u" \n{\\rtf1")));
    EXPECT_FALSE(rtf::looksLikeRtf(QStringView(u"{\\rt")));
}

// ---------------------------------------------------------------- hostile input

TEST(RtfHostile, DeepNestingEndsInADocument) {
    // One depth well inside the limit, one close under it with room for the outer group, and one
    // far past it, where a reader that called itself for each brace could run out of stack.
    for (int depth : {100, rtf::limits::kMaxDepth - 10, 200000}) {
        // The first form is never closed, as in a file cut short; the second closes its groups and
        // goes on with " z", which shows whether the reader found its way back to the outer group.
        QByteArray open = "{\\rtf1 a" + QByteArray(depth, '{') + "\\b deep";
        QByteArray balanced = open + QByteArray(depth, '}') + " z}";
        rtf::ReadResult r;
        auto cut = readDoc(open, &r);
        EXPECT_TRUE(r.ok);
        // The loosest check that fits all three depths, since past the limit the word "deep" is
        // not there.
        EXPECT_TRUE(plainText(*cut).startsWith('a'));
        auto doc = readDoc(balanced, &r);
        EXPECT_TRUE(r.ok);
        const QString text = plainText(*doc);
        if (depth < rtf::limits::kMaxDepth)
            EXPECT_EQ(text, "adeep z") << depth;
        else
            EXPECT_EQ(text, "a z") << depth; // too deep: skipped with what it holds
    }
}

TEST(RtfHostile, AbsurdParametersAreClamped) {
    // The numbers overflow an int or sit at its edge: -2147483648 has no positive counterpart, so
    // negating it would overflow. The font and colour indexes point into tables that the file does
    // not have.
    auto doc = readDoc(
        R"({\rtf1 \fs999999999999999999 big\par\fs-5 neg\par)"
        R"(\li-2147483648\ri99999999\fi77777777777 indent\par\pard\cf99999\cb-4\f12345 \uc99999999 \u1055 tail})");
    EXPECT_EQ(plainText(*doc), u8("big\nneg\nindent\nП"));
    const QTextCharFormat big = doc->find("big").charFormat();
    // \fs counts half-points, so the limit is halved to compare it with a size in points.
    EXPECT_EQ(big.fontPointSize(), rtf::limits::kMaxHalfPoints / 2.0);
    // A negative size gives the default of 12 points, not the smallest size allowed.
    EXPECT_EQ(doc->find("neg").charFormat().fontPointSize(), 12);
    const QTextBlockFormat b = doc->find("indent").block().blockFormat();
    // The sign survives the clamping, so there is a limit on either side of zero.
    EXPECT_EQ(units::marginToTwips(b.leftMargin()), -rtf::limits::kMaxIndentTwips);
    EXPECT_EQ(units::marginToTwips(b.rightMargin()), rtf::limits::kMaxIndentTwips);
    EXPECT_EQ(units::marginToTwips(b.textIndent()), rtf::limits::kMaxIndentTwips);
}

TEST(RtfHostile, BrokenInputNeverFails) {
    // Mostly files that break off inside a token, a table or a group, with some senseless
    // parameters and words a hundred thousand characters long. The last case gives its length of
    // 13 because the NUL inside would otherwise end it after the a.
    const QByteArray cases[] = {
        "{\\rtf",
        "{\\rtf1",
        "{\\rtf1 \\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz text",
        "{\\rtf1 {\\fonttbl{\\f0",
        "{\\rtf1 {\\fonttbl{\\f0 Arial",
        "{\\rtf1 {\\colortbl\\red300\\green-1\\blue",
        "{\\rtf1 {\\*",
        "{\\rtf1 \\*\\*\\*}",
        "{\\rtf1 \\bin",
        "{\\rtf1 \\bin99999999999999",
        "{\\rtf1 \\bin-5 text}",
        "{\\rtf1 {\\upr{a}",
        "{\\rtf1 {\\*\\pn\\pnlvlblt}}",
        "{\\rtf1 \\ls5\\ilvl999 x\\par}",
        "{\\rtf1 "
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}}{\\*\\listoverridetable{"
        "\\listoverride\\listid1\\ls1}}\\ls1 x\\par\\ls1 y",
        "{\\rtf1 \\cell\\cell\\row\\row\\nestcell",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u-",
        "{\\rtf1 \\u-10179",
        "{\\rtf1 \\" + QByteArray(100000, 'a') + " text}",
        "{\\rtf1 \\fs" + QByteArray(100000, '9') + " text}",
        QByteArray("{\\rtf1 a\0b\x01\xff}", 13),
    };
    for (const QByteArray& data : cases) {
        rtf::ReadResult r;
        // The document is thrown away: the point is that reading comes to an end and reports
        // success. What broken text turns into is left open here.
        readDoc(data, &r);
        // Shows the first 60 bytes at most, as two of the cases are over 100000 long.
        EXPECT_TRUE(r.ok) << data.left(60).toStdString();
    }
}

TEST(RtfHostile, LongListsGoOnAsNewLists) {
    QByteArray data = "{\\rtf1 ";
    // Two full lists and ten items over, so the limit is crossed twice.
    const int items = rtf::limits::kMaxListItems * 2 + 10;
    for (int i = 0; i < items; ++i)
        data += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}x\\par ";
    auto doc = readDoc(data + "}");
    // One paragraph for each item: the last \par must not leave an empty paragraph behind, which
    // would have no list and fail below.
    ASSERT_EQ(doc->blockCount(), items);
    QList<QTextList*> lists;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        ASSERT_TRUE(b.textList());
        EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
        // Collects the distinct lists by pointer, which works because blocks of one list share the
        // same object.
        if (!lists.contains(b.textList()))
            lists.append(b.textList());
    }
    // With a limit of N there are 2N + 10 items, which fill two lists and leave ten for a third.
    EXPECT_EQ(lists.size(), 3);
}

TEST(RtfHostile, NoCharactersTheDocumentCannotHold) {
    // Control characters, separators and object placeholders given as \u.
    auto doc = readDoc(R"({\rtf1 a\u0?\u13?\u10?\u8232?b\u8233?c\u65532?d\u-560?e})");
    // The four codes between a and b leave just one line break, and U+2029 gives the next. The
    // object placeholder U+FFFC turns into U+FFFD, and so does -560, which is 65536 - 560 =
    // U+FDD0, a code QTextDocument uses inside for frames.
    EXPECT_EQ(plainText(*doc), u8("a\nb\nc\ufffdd\ufffde"));
}

// Inputs that broke the reader once, or that push its limits: each must
// read to a document whose text survives our writer. Every failing input
// the fuzzer finds joins fixtures/hostile/.
TEST(RtfHostile, FixturesReadAndRoundTrip) {
    const QDir dir(QStringLiteral(QUILLET_SOURCE_DIR "/tests/rtf/fixtures/hostile"));
    const QStringList names = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    // Without files the loop would check nothing and still pass.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        rtf::ReadResult r;
        auto doc = readDoc(f.readAll(), &r);
        EXPECT_TRUE(r.ok) << name.toStdString();
        auto back = readDoc(rtf::write(*doc));
        // Only the text is compared; formatting may change on the way for input as odd as this.
        EXPECT_EQ(plainText(*back), plainText(*doc)) << name.toStdString();
    }
}

TEST(RtfHostile, MissingTablesLeaveTheDefaults) {
    // Neither a font table nor a colour table is given, so the indexes lead nowhere: the run must
    // show no font, foreground or background, just the default size.
    auto doc = readDoc(R"({\rtf1 \f3\cf2\cb1\highlight4 text})");
    EXPECT_EQ(describe(*doc), "P left li=0 ri=0 fi=0\n  [text] pt=12\n");
}

// ---------------------------------------------------------------- writing

TEST(RtfWrite, HeaderTablesAndEscapes) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setFontFamilies({u8("Шрифт")});
    f.setForeground(QColor(1, 2, 3));
    f.setBackground(QColor(4, 5, 6));
    // One string with each kind of character the writer treats differently: a letter of code page
    // 1251, the three characters that RTF uses itself, a tab, a letter outside the page and one
    // that needs two surrogates.
    c.insertText(u8("Ж \\{}\t\u03b1😀"), f);
    const QByteArray rtf = rtf::write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    // The font's name is written as bytes of code page 1251, and \fcharset204 tells a reader to
    // decode them that way.
    EXPECT_TRUE(rtf.contains("\\fcharset204 \\'d8\\'f0\\'e8\\'f4\\'f2;}"));
    // The empty first entry is index 0, the automatic colour, so the text colour is 1 and the
    // background 2, as the next check expects.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}"));
    EXPECT_TRUE(rtf.contains("\\cf1\\chcbpat2"));
    // The surrogates D83D and DE00 are written as signed numbers: 55357 - 65536 = -10179 and 56832
    // - 65536 = -8704. Each takes one ? as its fallback, which agrees with RTF's default count of
    // one.
    EXPECT_TRUE(rtf.contains("\\'c6 \\\\\\{\\}\\tab \\u945?\\u-10179?\\u-8704?\\par"));
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
}

TEST(RtfWrite, SuperscriptAndSubscript) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    c.insertText("x", f);
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText("2", f);
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText("i", f);
    const QByteArray rtf = rtf::write(doc);
    // The blank ends the control word; without it "\super2" would be a word with the parameter 2
    // and the digit would be lost from the text.
    EXPECT_TRUE(rtf.contains("\\super 2")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\sub i"));
    auto back = readDoc(rtf);
    EXPECT_EQ(back->find("2").charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(back->find("i").charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    // The x before them must stay on the line, so this would catch a writer that let the raised or
    // lowered state spread.
    EXPECT_EQ(back->find("x").charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST(RtfWrite, RangeReadsBackInline) {
    QTextDocument doc;
    doc.setPlainText("one two\nthree four\nfive");
    // Positions count the paragraph break as one character: "two" starts at 4, its break is at 7,
    // and "three" covers 8 to 12, so the end of 13 is exclusive.
    auto back = readDoc(rtf::write(doc, 4, 13));
    EXPECT_EQ(plainText(*back), "two\nthree");
    // A range that takes a paragraph's end takes its break along.
    back = readDoc(rtf::write(doc, 4, 19));
    EXPECT_EQ(plainText(*back), "two\nthree four\n");
    // An empty range still has to give a file that reads, one without text.
    back = readDoc(rtf::write(doc, 3, 3));
    EXPECT_EQ(plainText(*back), "");
}

TEST(RtfRoundTrip, KeepsTextAndFormatting) {
    auto doc = richDocument();
    // The last check below compares bytes, so fonts and colours must get the same places in their
    // tables when the document is written again.
    auto back = readDoc(rtf::write(*doc));
    EXPECT_EQ(plainText(*back), plainText(*doc));
    EXPECT_EQ(describe(*back), describe(*doc));
    // And once more: what we read, we write the same.
    EXPECT_EQ(rtf::write(*back), rtf::write(*doc));
}

TEST(RtfRoundTrip, EveryCp1251ByteAndBeyond) {
    QString text;
    // Starts at the blank, as the control characters have a test of their own, and leaves out DEL
    // at 0x7F.
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F)
            text += cp1251::toUnicode(uchar(b));
    // Characters outside the page, up to both ends: U+FFFF, the highest 16-bit value, is -1 as a
    // signed number, and U+10FFFF is the last code point and needs a surrogate pair.
    text += u8("\u0100\u0391\u4e2d\uffff\U0001F600\U0010FFFF");
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    auto back = readDoc(rtf::write(doc));
    EXPECT_EQ(plainText(*back), text);
}

TEST(RtfRoundTrip, ControlCharactersAreKeptAsText) {
    // Text the cipher wrote holds control characters; an RTF save must keep them.
    QString text = QStringLiteral("a");
    // Runs from 1 to 31 without carriage return and line feed, which would break the paragraph;
    // the tab stays in.
    for (char16_t c = 1; c < 0x20; ++c)
        if (c != u'\r' && c != u'\n')
            text += QChar(c);
    // A closing letter shows that the control characters just before it were kept, and that text
    // goes on after them.
    text += u'z';
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    auto back = readDoc(rtf::write(doc));
    EXPECT_EQ(plainText(*back), text);
    // Raw control bytes of a file are not text, as RTF readers agree.
    back = readDoc("{\\rtf1\\ansi a\x01\x02"
                   "b}");
    // The input is split before the b because a hex escape takes all the hex digits that follow:
    // \x02b would be one number.
    EXPECT_EQ(plainText(*back), "ab");
}

TEST(RtfRoundTrip, RangeIntoAnotherDocument) {
    auto doc = richDocument();
    // The range is taken from the words, so the test needs no fixed positions; it starts inside
    // one paragraph and ends inside the next.
    const int from = doc->find(u8("жирный")).selectionStart();
    const int to = doc->find(u8("фон")).selectionEnd();
    QTextDocument target;
    target.setPlainText("[]");
    QTextCursor c(&target);
    // Between the two brackets, which show in the result that the first piece joined the text
    // before it and the last piece the text after it.
    c.setPosition(1);
    ASSERT_TRUE(rtf::read(QByteArrayView(rtf::write(*doc, from, to)), c).ok);
    EXPECT_EQ(plainText(target), u8("[жирный курсив underline зачёркнутый\nкрасный фон]"));
    // Looks at the target document to see that formatting came along with the text, fonts and
    // colours having gone through tables written for the range alone.
    EXPECT_TRUE(target.find(u8("жирный")).charFormat().fontWeight() >= QFont::Bold);
    EXPECT_EQ(target.find(u8("красный")).charFormat().foreground().color(), QColor("#c00000"));
}

} // namespace
