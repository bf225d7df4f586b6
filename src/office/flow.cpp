/*
 * Merges layered formatting, collects text into paragraphs of runs and writes them into a
 * QTextDocument through a cursor. Layers are combined with overlay() first; format() then turns
 * the merged result into a Qt format, filling in a default where no layer set a value. A Flow has
 * at most one open paragraph, the last in its list, and text() adds to that one. insertFlow()
 * replays finished flows in order, the body first and the notes below a line.
 */
#include "office/flow.h"

#include "rtf/units.h"

#include <QTextCursor>

#include <algorithm>

namespace office {

// The test is whether a value is set, not whether it is true: bold=false laid over bold=true gives
// false, while an unset bold leaves true standing.
void CharProps::overlay(const CharProps& o) {
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(strike, o.strike);
    take(hidden, o.hidden);
    take(font, o.font);
    take(points, o.points);
    take(color, o.color);
    take(background, o.background);
    take(vAlign, o.vAlign);
}

// The hidden flag has no place in the result, so a caller must hold hidden text back itself, as
// Body::paragraph does.
QTextCharFormat CharProps::format() const {
    QTextCharFormat f;
    f.setFontWeight(bold.value_or(false) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic.value_or(false));
    f.setFontUnderline(underline.value_or(false));
    f.setFontStrikeOut(strike.value_or(false));
    // A size of 0 becomes 1 and 5000 becomes 1638; an unset size gives 12.
    f.setFontPointSize(qBound(1.0, points.value_or(12.0), 1638.0));
    if (font && !font->isEmpty())
        f.setFontFamilies({*font});
    if (color && color->isValid())
        f.setForeground(*color);
    if (background && background->isValid())
        f.setBackground(*background);
    if (vAlign && *vAlign != VAlign::Normal)
        f.setVerticalAlignment(*vAlign == VAlign::Super ? QTextCharFormat::AlignSuperScript
                                                        : QTextCharFormat::AlignSubScript);
    return f;
}

size_t qHash(const CharProps& c, size_t seed) {
    auto opt = [](const auto& o) { return o ? ::qHash(*o) + 1 : 0; };
    auto flag = [](const std::optional<bool>& b) { return b ? (*b ? 2u : 1u) : 0u; };
    // Each flag takes two bits: 0 unset, 1 false, 2 true. Bold true with italic false gives 2 | 1
    // << 2 = 6. The vertical alignment starts at bit 10, above the five flags.
    const uint flags = flag(c.bold) | flag(c.italic) << 2 | flag(c.underline) << 4 |
                       flag(c.strike) << 6 | flag(c.hidden) << 8 |
                       (c.vAlign ? uint(*c.vAlign) + 1 : 0u) << 10;
    return qHashMulti(seed, flags, opt(c.font), c.points ? ::qHash(*c.points) : 0,
                      c.color ? c.color->rgba() : 0u, c.background ? c.background->rgba() : 0u);
}

// The reference points into the hash, and a later insert may move its entries, so copy the format
// if it must outlast the next call.
const QTextCharFormat& FormatCache::get(const CharProps& c) {
    auto it = formats_.find(c);
    if (it == formats_.end())
        it = formats_.insert(c, c.format());
    return *it;
}

void ParaProps::overlay(const ParaProps& o) {
    if (o.align)
        align = o.align;
    if (o.left)
        left = o.left;
    if (o.right)
        right = o.right;
    if (o.firstLine)
        firstLine = o.firstLine;
}

QTextBlockFormat ParaProps::format() const {
    QTextBlockFormat f;
    f.setAlignment(align.value_or(Qt::AlignLeft));
    // Indents are kept within what the RTF writer and the layout accept.
    auto margin = [](std::optional<int> t) {
        return units::twipsToMargin(qBound(-31680, t.value_or(0), 31680));
    };
    // At 1440 twips to the inch, the bound of 31680 is 22 inches either way.
    f.setLeftMargin(margin(left));
    f.setRightMargin(margin(right));
    f.setTextIndent(margin(firstLine));
    return f;
}

void Flow::text(QStringView t, const QTextCharFormat& f) {
    if (!open_)
        startParagraph(QTextBlockFormat());
    Paragraph& p = paras_.back();
    // Text in the same format as the last run extends that run, so neighbouring pieces do not pile
    // up as separate runs.
    if (p.runs.empty() || p.runs.back().format != f)
        p.runs.push_back({QString(), f});
    QString& out = p.runs.back().text;
    // Counted before filtering, so dropped characters count too.
    chars_ += t.size();
    auto plain = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 ? u != 0x2028 && u != 0x2029 && u != 0xFFFC : u == u'\t';
    };
    // Usual case: nothing to drop, so the piece is appended whole. The loop below drops exactly
    // what plain() rejects, and the two tests must stay in step.
    if (std::all_of(t.begin(), t.end(), plain)) {
        out.append(t);
        return;
    }
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x2028 || u == 0x2029 || u == 0xFFFC)
            continue;
        out.append(c);
    }
}

void Flow::startParagraph(const QTextBlockFormat& f) {
    if (open_)
        endParagraph();
    paras_.push_back({f, {}});
    open_ = true;
    // The paragraph itself counts as one character: "ab" in a new paragraph makes 3.
    ++chars_;
}

void Flow::endParagraph() {
    // The paragraph stays in the list; later text opens a new one rather than going on with it.
    open_ = false;
}

QTextBlockFormat Flow::currentFormat() const {
    return open_ ? paras_.back().format : QTextBlockFormat();
}

namespace {

void put(QTextCursor& c, const Paragraph& p, bool first) {
    // The first paragraph takes over the cursor's block, so no empty block is left above it.
    if (first)
        c.setBlockFormat(p.format);
    else
        c.insertBlock(p.format, p.runs.empty() ? QTextCharFormat() : p.runs.front().format);
    for (const Run& r : p.runs)
        if (!r.text.isEmpty())
            c.insertText(r.text, r.format);
}

} // namespace

void insertFlow(QTextCursor& cursor, const Flow& body, const Flow& notes) {
    bool first = true;
    for (const Paragraph& p : body.paragraphs()) {
        put(cursor, p, first);
        first = false;
    }
    if (notes.paragraphs().empty())
        return;
    // A short line, as under the text of a printed page, then the notes.
    QTextCharFormat line = cursor.charFormat();
    // The body may end in a raised note mark, whose format the cursor still carries; without this
    // the line would be raised too.
    line.clearProperty(QTextFormat::TextVerticalAlignment);
    // With an empty body, the line goes into the cursor's own block.
    if (!first)
        cursor.insertBlock(QTextBlockFormat(), line);
    cursor.insertText(QStringLiteral("__________"), line);
    for (const Paragraph& p : notes.paragraphs())
        put(cursor, p, false);
}

} // namespace office
