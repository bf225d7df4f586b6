// The RTF writer: a header with font, colour and list tables, then one
// \pard paragraph per block with its character runs. Windows-1251 characters
// go out as \'hh, every other one as \uN with '?' for readers that know no
// Unicode, so no character is lost.
#include "rtf/rtf.h"
#include "rtf/units.h"
#include "text/cp1251.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <memory>

namespace rtf {
namespace {

// The Windows-1251 byte of every BMP character, or -1; built once, since
// the writer asks for each character it writes.
const std::array<qint16, 65536>& cp1251Bytes() {
    // Filled on the first call and kept for the life of the program. The table takes 128 KiB, so
    // it is built on the heap and not in the lambda's stack frame.
    static const std::unique_ptr<std::array<qint16, 65536>> table = [] {
        auto t = std::make_unique<std::array<qint16, 65536>>();
        t->fill(-1);
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1251::toUnicode(uchar(b));
            // A byte gets in only if its character encodes back to that same byte, so what goes
            // out as \'hh reads back as the character it came from.
            if (cp1251::fromUnicode(c) == b)
                (*t)[c.unicode()] = qint16(b);
        }
        return t;
    }();
    return *table;
}

// Indexed by one half of a byte, 0 to 15.
const char kHex[] = "0123456789abcdef";

// Appends text as RTF: escapes, \'hh and \uN.
void appendText(QByteArray& out, QStringView text) {
    const auto& bytes = cp1251Bytes();
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x80) {
            // These three are RTF's own syntax; unescaped, they would open or close groups or
            // start a control word.
            if (c == u'\\' || c == u'{' || c == u'}')
                out.append('\\');
            out.append(char(c));
        } else if (c == u'\t') {
            // The space ends the control word and is not text; without it, a letter that follows
            // would become part of the word.
            out.append("\\tab ");
        } else if (c == 0x2028 || c == 0x2029) {
            // Qt keeps a soft break inside a block as U+2028. The reader ends a paragraph at
            // \line, so such a break comes back as a new paragraph.
            out.append("\\line ");
        } else if (c < 0x20) {
            // Control characters are text too (the cipher writes them).
            out.append("\\'");
            // High half first: 0x1F gives 1 and 15, written \'1f.
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 15]);
        } else if (c == 0xFFFC) {
            // Object placeholders have no text to keep.
        } else if (const int b = bytes[c]; b >= 0) {
            // The header declares code page 1251, so one byte is enough: U+0410 is 0xC0 there and
            // goes out as \'c0.
            out.append("\\'");
            out.append(kHex[b >> 4]);
            out.append(kHex[b & 15]);
        } else {
            // Surrogates go out one \u each, as RTF has only 16-bit \u.
            out.append("\\u");
            out.append(QByteArray::number(int(qint16(c))));
            out.append('?');
        }
    }
}

QString familyOf(const QTextCharFormat& f, const QString& fallback) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    // Formats made with the single-family property still carry it.
    const QString family = f.stringProperty(QTextFormat::FontFamily);
    return family.isEmpty() ? fallback : family;
}

// paragraph() chooses the marker by this function and header() by levelNfc(), so both must count
// the same styles as bullets. An undefined style is one in each.
bool isBullet(QTextListFormat::Style s) {
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle ||
           s == QTextListFormat::ListSquare || s == QTextListFormat::ListStyleUndefined;
}

int levelNfc(QTextListFormat::Style s) {
    switch (s) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23; // bullet
    }
}

int listLevel(const QTextList* l) {
    // Qt counts list indents from 1 and RTF levels from 0: indent 1 is level 0, and anything past
    // 9 stays at level 8.
    return std::clamp(l->format().indent() - 1, 0, 8);
}

// Writes one range of one document in two passes. RTF wants its tables before the text, so
// collect() first walks the range and registers each font, colour and list; header() writes the
// tables, and paragraph() then refers to them by number. Anything registered after header() would
// be missing from the tables. The tables and out_ only grow, so an object serves for one run().
// The lists are held by pointer into the document, which must stay unchanged and alive meanwhile.
class Writer {
public:
    Writer(const QTextDocument& doc, int from, int to) : doc_(doc), from_(from), to_(to) {}
    QByteArray run();

private:
    int fontIndex(const QString& family);
    int colorIndex(const QColor& c);
    const QByteArray& prefix(const QTextFragment& frag);
    void collect();
    void header();
    void paragraph(const QTextBlock& b, int start, int end);

    const QTextDocument& doc_;
    int from_, to_;
    QByteArray out_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList fonts_;
    QHash<QString, int> fontIndex_;
    QList<QColor> colors_; // entry 0 is "auto"
    QHash<QRgb, int> colorIndex_;
    QList<const QTextList*> lists_;
    QHash<const QTextList*, int> listIndex_;
    QHash<int, QByteArray> prefixes_; // by the document's character format index
};

int Writer::fontIndex(const QString& family) {
    const auto it = fontIndex_.constFind(family);
    if (it != fontIndex_.cend())
        return *it;
    const int i = int(fonts_.size());
    fonts_.append(family);
    fontIndex_.insert(family, i);
    return i;
}

int Writer::colorIndex(const QColor& c) {
    // Transparency is not part of the key, so a solid red and a half-transparent one share an
    // entry.
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    const auto it = colorIndex_.constFind(rgb);
    if (it != colorIndex_.cend())
        return *it;
    // run() has put a placeholder at 0, so the first real colour gets number 1.
    const int i = int(colors_.size());
    colors_.append(QColor(rgb));
    colorIndex_.insert(rgb, i);
    return i;
}

const QByteArray& Writer::prefix(const QTextFragment& frag) {
    const int key = frag.charFormatIndex();
    auto it = prefixes_.find(key);
    if (it != prefixes_.end())
        return *it;
    const QTextCharFormat f = frag.charFormat();
    // \plain makes each prefix complete in itself: nothing carries over from the run before, and
    // only the properties that are on need writing.
    QByteArray p = "\\plain\\f";
    p += QByteArray::number(fontIndex(familyOf(f, defaultFamily_)));
    const qreal size = f.fontPointSize();
    // RTF sizes are half points, so 10.5 pt becomes 21. A format without a point size gives 0 or
    // less and takes the document's default.
    const int hp =
        size > 0 ? std::clamp(qRound(size * 2), 1, limits::kMaxHalfPoints) : defaultHalfPoints_;
    p += "\\fs" + QByteArray::number(hp);
    // RTF knows only bold or not bold, so weights from DemiBold up count as bold and lighter ones
    // as normal.
    if (f.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (f.fontItalic())
        p += "\\i";
    if (f.fontUnderline())
        p += "\\ul";
    if (f.fontStrikeOut())
        p += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    const QBrush fg = f.foreground();
    if (fg.style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colorIndex(fg.color()));
    const QBrush bg = f.background();
    if (bg.style() != Qt::NoBrush) {
        // \highlight for word processors that know only highlighting, \cb
        // (with \chcbpat) for those that take any background colour.
        const QByteArray n = QByteArray::number(colorIndex(bg.color()));
        p += "\\chcbpat" + n + "\\cb" + n + "\\highlight" + n;
    }
    // Without this space, text that begins with a digit would run into the last number: \fs24
    // before "5" would read as \fs245.
    p += ' ';
    return *prefixes_.insert(key, p);
}

void Writer::collect() {
    for (QTextBlock b = doc_.findBlock(from_); b.isValid() && b.position() <= to_; b = b.next()) {
        if (const QTextList* l = b.textList(); l && !listIndex_.contains(l)) {
            lists_.append(l);
            // Taken after the append, so lists count from 1. This number is written as \ls, and it
            // must agree with the i + 1 in header().
            listIndex_.insert(l, int(lists_.size()));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // The range is half open: a fragment that only touches one of its ends is left out,
            // and its font and colours stay out of the tables.
            if (frag.position() + frag.length() <= from_ || frag.position() >= to_)
                continue;
            prefix(frag); // registers the fragment's font and colours
        }
    }
}

void Writer::header() {
    out_ += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        QString name = fonts_[i];
        // A ';' would end the table entry in the middle of the name. Only the written copy is
        // cleaned; the index still goes by the full family name.
        name.remove(QRegularExpression(QStringLiteral("[;{}\\\\]")));
        out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
        appendText(out_, name);
        out_ += ";}";
    }
    // The lone ';' is entry 0, the automatic colour, which is why the loop starts at 1.
    out_ += "}\r\n{\\colortbl;";
    for (int i = 1; i < colors_.size(); ++i) {
        const QColor& c = colors_[i];
        out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    out_ += "}\r\n";
    if (lists_.isEmpty())
        return;
    out_ += "{\\*\\listtable";
    for (int i = 0; i < lists_.size(); ++i) {
        const QTextListFormat::Style style = lists_[i]->format().style();
        const QByteArray nfc = QByteArray::number(levelNfc(style));
        out_ += "\r\n{\\list\\listtemplateid" + QByteArray::number(i + 1);
        // A QTextList has one style for all its items, so the nine levels are alike and any \ilvl
        // that paragraph() writes finds the right format.
        for (int level = 0; level < 9; ++level) {
            out_ += "{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc +
                    "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
            // The first byte of \leveltext is the length of the marker: one character for the
            // bullet, two for a number and its full stop. In the second form \'0N stands for the
            // number of level N, and \levelnumbers gives its place in the text.
            if (levelNfc(style) == 23)
                out_ += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
            else
                out_ += "{\\leveltext\\'02\\'0" + QByteArray::number(level) +
                        ".;}{\\levelnumbers\\'01;}";
            out_ += '}';
        }
        out_ += "{\\listname ;}\\listid" + QByteArray::number(i + 1) + '}';
    }
    out_ += "}\r\n{\\*\\listoverridetable";
    // Ties \ls N to \listid N; paragraphs name only the \ls number.
    for (int i = 0; i < lists_.size(); ++i)
        out_ += "{\\listoverride\\listid" + QByteArray::number(i + 1) + "\\listoverridecount0\\ls" +
                QByteArray::number(i + 1) + '}';
    out_ += "}\r\n";
}

void Writer::paragraph(const QTextBlock& b, int start, int end) {
    const QTextBlockFormat bf = b.blockFormat();
    const QTextList* list = b.textList();
    if (list) {
        // The marker as text, for readers that know no lists; list-aware
        // ones drop it and number the paragraph themselves.
        out_ += "{\\pntext\\f0\\fs" + QByteArray::number(defaultHalfPoints_) + ' ';
        if (isBullet(list->format().style()))
            appendText(out_, u"\u2022");
        else
            appendText(out_, list->itemText(b));
        out_ += "\\tab}";
    }
    // \pard clears what the paragraph before had set; alignment and indents are then written in
    // full, even when they are the defaults.
    out_ += "\\pard";
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        out_ += "\\qj";
    else if (a & Qt::AlignHCenter)
        out_ += "\\qc";
    else if (a & Qt::AlignRight)
        out_ += "\\qr";
    else
        out_ += "\\ql";
    out_ += "\\li" + QByteArray::number(units::marginToTwips(bf.leftMargin()));
    out_ += "\\ri" + QByteArray::number(units::marginToTwips(bf.rightMargin()));
    out_ += "\\fi" + QByteArray::number(units::marginToTwips(bf.textIndent()));
    if (list) {
        // The old list form, for editors that read only that one, then the
        // list of the list table.
        if (isBullet(list->format().style()))
            out_ += "{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}";
        else
            out_ += "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta.}}";
        out_ += "\\ls" + QByteArray::number(listIndex_.value(list)) + "\\ilvl" +
                QByteArray::number(listLevel(list));
    }
    out_ += ' ';
    const QByteArray* last = nullptr;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const int fs = frag.position(), fe = fs + frag.length();
        if (fe <= start || fs >= end)
            continue;
        // collect() has already cached each prefix asked for here, so nothing is inserted during
        // the loop and the pointer kept in last stays valid.
        const QByteArray& p = prefix(frag);
        // Compared by content, since formats that differ only in something RTF is not given yield
        // the same prefix. The first run of a paragraph always states its format.
        if (!last || *last != p)
            out_ += p;
        last = &p;
        const QString text = frag.text();
        // Cuts the fragment to the range: one at 10 with length 8, in a range from 12 to 15, gives
        // s = 2 and e = 5, three characters.
        const int s = std::max(start, fs) - fs, e = std::min(end, fe) - fs;
        appendText(out_, QStringView(text).sliced(s, e - s));
    }
    out_ += "\\par\r\n";
}

QByteArray Writer::run() {
    defaultFamily_ = doc_.defaultFont().family();
    const qreal size = doc_.defaultFont().pointSizeF();
    defaultHalfPoints_ = size > 0 ? std::clamp(qRound(size * 2), 1, limits::kMaxHalfPoints) : 24;
    // Registered before anything else, so that the document's default font is number 0, the one
    // \deff0 and the list markers name.
    fontIndex(defaultFamily_); // \deff0
    colors_.append(QColor());
    collect();
    header();
    const qsizetype bodyStart = out_.size();
    // Only an estimate to save reallocations; the array still grows when the text needs more.
    out_.reserve(bodyStart + qsizetype(to_ - from_) * 3 + 1024);
    for (QTextBlock b = doc_.findBlock(from_); b.isValid() && b.position() <= to_; b = b.next()) {
        // A block's length includes its separator, so this is the position just after its last
        // character.
        const int textEnd = b.position() + b.length() - 1;
        paragraph(b, std::max(from_, b.position()), std::min(to_, textEnd));
        // A range that ends right after a paragraph break goes on to the next block and writes it
        // as an empty paragraph. The reader drops the last \par, so the break itself survives.
        if (textEnd >= to_)
            break;
    }
    out_ += "}\r\n";
    return out_;
}

} // namespace

QByteArray write(const QTextDocument& doc) {
    // characterCount() includes the final paragraph separator, which is not part of the text; an
    // empty document gives the range 0 to 0.
    return write(doc, 0, doc.characterCount() - 1);
}

QByteArray write(const QTextDocument& doc, int from, int to) {
    const int last = std::max(0, doc.characterCount() - 1);
    // Positions outside the document are pulled to its ends and reversed ones swapped, so Writer
    // can rely on 0 <= from <= to <= last.
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (to < from)
        std::swap(from, to);
    return Writer(doc, from, to).run();
}

} // namespace rtf
