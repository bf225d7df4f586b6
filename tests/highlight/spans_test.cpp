#include "highlight/spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace highlight;

namespace {

// The colours of a text as one letter per character: '.' black, 'n' navy,
// 'g' green.
std::string colourPattern(const VbColouring& c) {
    std::string out(c.text.size(), '.');
    for (const ColourRun& r : c.runs)
        for (qsizetype i = r.start; i < r.end(); ++i)
            out[i] = r.colour == kCommentColour ? 'g' : 'n';
    return out;
}

} // namespace

TEST(HtmlTagSpans, FromEachOpeningBracketToTheNextClosingOne) {
    const struct {
        QString text;
        QList<Span> spans;
    } cases[] = {
        {"<b>word</b>", {{0, 3}, {7, 4}}},
        {"<b><i>x", {{0, 6}}},          // touching tags make one span
        {"a > b", {}},                  // a ">" no "<" precedes stays black
        {"<a <b> c>", {{0, 6}}},        // a "<" inside a tag starts nothing
        {"x <b> y <", {{2, 3}}},        // the last "<" has no ">"
        {"<a\r\nhref=x>", {{0, 11}}},   // a tag over a line break
        {"<a title=\">\">", {{0, 11}}}, // a ">" in a value ends the tag there
        {"", {}},
        {"<>", {{0, 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(htmlTagSpans(c.text), c.spans) << c.text.toStdString();
}

TEST(VbKeywords, EightyOneInListOrder) {
    const QStringList& k = vbKeywords();
    ASSERT_EQ(k.size(), 81);
    EXPECT_EQ(k.first(), QStringLiteral("New"));
    EXPECT_EQ(k.last(), QStringLiteral("Module"));
    EXPECT_LT(k.indexOf(QStringLiteral("Redim")), k.indexOf(QStringLiteral("Dim")));
    EXPECT_TRUE(k.contains(QStringLiteral("GoTo")) && k.contains(QStringLiteral("ElseIf")) &&
                k.contains(QStringLiteral("LBound")) && k.contains(QStringLiteral("ByVal")));
}

TEST(VbColouring, KeywordsTakeTheListsCaseWhereBlanksOrDelimitersAllow) {
    const struct {
        QString in, out;
        std::string colours;
    } cases[] = {
        {"dim x as integer", "Dim x As Integer", "nnn...nn.nnnnnnn"},
        // A keyword inside a word: a blank before or a delimiter after is enough.
        {"This is", "ThIs Is", "..nn.nn"},
        {"BackColor = 1", "BackColOr = 1", ".......nn...."},
        {"Issue a note", "Issue a Note", "nn......nnn."},
        // Redim first, then Dim inside it: ReDim again, all navy.
        {"ReDim x", "ReDim x", "nnnnn.."},
        {"redim x", "ReDim x", "nnnnn.."},
        {"substring x", "SubString x", "nnnnnnnnn.."},
        {"(true)", "(true)", "......"},
        {"x.close(1)", "x.Close(1)", "..nnnnn..."},
        {"a.dim.b", "a.dim.b", "......."},
        {"dim.b", "Dim.b", "nnn.."}, // the start of the text counts as a blank
        {"x\r\ndim(", "x\r\nDim(", "...nnn."},
        {"x,if,y", "x,If,y", "..nn.."},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        const VbColouring r = vbColouring(c.in);
        EXPECT_EQ(r.text, c.out);
        EXPECT_EQ(colourPattern(r), c.colours);
    }
}

TEST(VbColouring, CommentsRunFromAnApostropheToTheLineEnd) {
    const struct {
        QString in;
        std::string colours;
    } cases[] = {
        {"x = 1 ' hello", "......ggggggg"},
        {"s = \"'\"", "......."}, // the apostrophe follows a quote
        {"s = \"'\" ' c", "........ggg"},
        {"s = \"it's\" + x\r\ny", ".......ggggggg..."}, // strings are not known
        {"a\r\n' last", "...gggggg"},                   // no line end after it
        {"' a ' b\r\nc", "ggggggg..."},
        {"'\r\n'", "g..g"},
        {"rem x", "....."}, // Rem is no comment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(colourPattern(vbColouring(c.in)), c.colours);
    }
}

TEST(VbColouring, KeywordsInCommentsAreRewrittenThenTurnGreen) {
    const VbColouring r = vbColouring(QStringLiteral("dim a ' if b then\r\nend if"));
    EXPECT_EQ(r.text, QStringLiteral("Dim a ' If b Then\r\nEnd If"));
    EXPECT_EQ(colourPattern(r), "nnn...ggggggggggg..nnn.nn");
    // Runs are sorted and disjoint.
    for (qsizetype i = 1; i < r.runs.size(); ++i)
        EXPECT_LE(r.runs[i - 1].end(), r.runs[i].start);
}

namespace {

// The passes exactly as the menu items are described, step by step on a
// copy of the text and one colour per character: the reference for the
// one-walk computations above.
std::string literalVb(QString& text) {
    const qsizetype n = text.size();
    std::string colour(n, '.');
    QString lower = text;
    for (QChar& c : lower)
        c = c.toLower();
    for (const QString& k : vbKeywords()) {
        const QString lk = k.toLower();
        for (qsizetype p = 0;; ++p) {
            p = lower.indexOf(lk, p);
            if (p < 0)
                break;
            const qsizetype after = p + k.size();
            const QChar before = p == 0 ? QChar(u' ') : text[p - 1];
            const bool ok = before == u' ' || after >= n || text[after] == u'\r' ||
                            text[after] == u' ' || text[after] == u',' || text[after] == u'(';
            if (ok) {
                text.replace(p, k.size(), k);
                std::fill(colour.begin() + p, colour.begin() + after, 'n');
            }
        }
    }
    for (qsizetype p = 0;; ++p) {
        p = text.indexOf(u'\'', p);
        if (p < 0)
            break;
        qsizetype e = text.indexOf(QLatin1String("\r\n"), p);
        if (e < 0)
            e = n;
        if (p == 0 || text[p - 1] != u'"')
            std::fill(colour.begin() + p, colour.begin() + e, 'g');
    }
    return colour;
}

std::string literalTags(const QString& text) {
    std::string colour(text.size(), '.');
    for (qsizetype p = 0; p < text.size();) {
        const qsizetype open = text.indexOf(u'<', p);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            break;
        std::fill(colour.begin() + open, colour.begin() + close + 1, 'b');
        p = close + 1;
    }
    return colour;
}

// Texts made of pieces that matter to the rules: keywords in any case,
// parts of keywords, delimiters, line breaks, quotes and apostrophes.
QString randomText(std::mt19937& gen, const QStringList& pieces, int count) {
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString out;
    for (int i = 0; i < count; ++i)
        out += pieces[pick(gen)];
    return out;
}

} // namespace

TEST(VbColouring, AgreesWithTheStepByStepPassOnRandomTexts) {
    const QStringList pieces = {
        QStringLiteral("dim"),   QStringLiteral("DIM"),  QStringLiteral("Re"),
        QStringLiteral("redim"), QStringLiteral("is"),   QStringLiteral("sue"),
        QStringLiteral("or"),    QStringLiteral("Col"),  QStringLiteral("not"),
        QStringLiteral("e"),     QStringLiteral("end"),  QStringLiteral("if"),
        QStringLiteral("th"),    QStringLiteral("to"),   QStringLiteral("do"),
        QStringLiteral("x"),     QStringLiteral(" "),    QStringLiteral(" "),
        QStringLiteral(","),     QStringLiteral("("),    QStringLiteral(")"),
        QStringLiteral("."),     QStringLiteral("\r\n"), QStringLiteral("'"),
        QStringLiteral("\""),    QStringLiteral("\t"),   QStringLiteral("Я"),
        QStringLiteral("İs"),
    };
    std::mt19937 gen(8);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(gen, pieces, 1 + round % 40);
        QString want = text;
        const std::string wantColours = literalVb(want);
        const VbColouring got = vbColouring(text);
        ASSERT_EQ(got.text, want) << text.toStdString();
        ASSERT_EQ(colourPattern(got), wantColours) << text.toStdString();
        // Worked out in stretches of lines, the same to the last run.
        const VbColouring inParts = vbColouring(text, 1 + round % 5);
        ASSERT_EQ(inParts.text, got.text) << text.toStdString();
        ASSERT_EQ(inParts.runs, got.runs) << text.toStdString();
    }
}

TEST(HtmlTagSpans, AgreeWithTheStepByStepPassOnRandomTexts) {
    const QStringList pieces = {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("a"),
                                QStringLiteral("\r\n"), QStringLiteral(" ")};
    std::mt19937 gen(5);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(gen, pieces, round % 30);
        std::string got(text.size(), '.');
        for (const Span& s : htmlTagSpans(text))
            std::fill(got.begin() + s.start, got.begin() + s.end(), 'b');
        ASSERT_EQ(got, literalTags(text)) << text.toStdString();
    }
}
