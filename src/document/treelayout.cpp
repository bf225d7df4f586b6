/*
 * Lays a document out with full accuracy just where someone looks: each paragraph has an entry
 * with its length and its height, and the height is an estimate until its lines are broken.
 * Painting, hit tests and rectangle queries build the index if need be, break the paragraphs they
 * touch, and put the measured height in place of the estimate. Broken lines also teach the font
 * figures behind later estimates. Edits swap the entries of the changed paragraphs, or build the
 * index anew when the change cannot be followed. Changed heights and sizes reach the view through
 * one shared report, and content this layout cannot handle moves the document to Qt's own layout.
 */
#include "document/treelayout.h"

#include "document/heightindex.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using layoutindex::Entry;
using layoutindex::HeightIndex;

// Doubles as "down to the end" in repaint rectangles and as "nothing has changed" in changedFrom.
constexpr double kInfinite = 1e9;
// The resolution Qt's layout scales indents from.
constexpr double kDefaultDpi = 96.0;

// A length as Qt's layout keeps it: in 64ths of a pixel, cut towards zero.
double fixed(double v) {
    // 10.99 becomes 703.36 sixty-fourths, is cut to 703, and comes back as 10.984375.
    return std::trunc(v * 64) / 64;
}

// What an estimate needs of a font.
struct Metrics {
    double advance = 8; // an average character
    double line = 16;   // a line's height, as the layout steps it
    // What the lines broken so far in this font showed: characters and
    // their width, which make `advance` better than the font's own figure.
    double seenChars = 0;
    double seenWidth = 0;
    // This pair corrects `line` as the pair above corrects `advance`.
    double seenLines = 0;
    double seenHeight = 0;
};

// How many paragraphs spread over the document are broken into lines when
// the index is built, to learn the fonts' real advances and how full a
// wrapped line is.
constexpr int kSamples = 64;
// Documents up to this size have every paragraph broken at once.
constexpr int kWholeBlocks = 1000;
constexpr int kWholeChars = 100000;

// The index stacks paragraphs with no gap between them and breakLines() steps lines by the font
// alone, so vertical margins, other line heights and forced page breaks have no place here. The
// direction tested is the one set in the format, not the one found from the text.
bool supportedBlockFormat(const QTextBlockFormat& f) {
    return qFuzzyIsNull(f.topMargin()) && qFuzzyIsNull(f.bottomMargin()) &&
           f.lineHeightType() == QTextBlockFormat::SingleHeight &&
           f.pageBreakPolicy() == QTextFormat::PageBreak_Auto &&
           !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           f.layoutDirection() != Qt::RightToLeft;
}

// Images and other inline objects need their size and drawing from an object handler, which
// breakLines() and drawBlock() do not call.
bool supportedCharFormat(const QTextCharFormat& f) {
    return !f.isImageFormat() && f.objectType() == QTextFormat::NoObject;
}

} // namespace

// --- the layout ------------------------------------------------------------------

struct TreeLayout::Impl {
    // Neither pointer is owned. The TreeLayout constructor fills both in straight after making the
    // Impl, before any method here can run.
    TreeLayout* q;
    QTextDocument* doc;
    // Entry i stands for the paragraph with block number i, so its count has to match the
    // document's blockCount() after each change.
    HeightIndex index;
    // While this is false, edits are not followed: build() reads the whole document when the index
    // is next needed.
    bool built = false;
    // The page width the heights were made for. Another width makes the line breaks stale, and
    // changed() then builds again.
    double builtWidth = -1;
    // Only grows between two builds, because the lines that set it are not remembered one by one.
    double widest = 0; // the widest line broken so far, margins included
    // Entries refer to these by position, so nothing is removed singly; build() clears the whole
    // list. Position 0 is the default font.
    std::vector<Metrics> metrics;
    // From the document's character format index to a position in `metrics`. It must be cleared
    // together with that list, or its numbers would point at other fonts.
    QHash<int, quint16> metricsOfFormat;
    // How much of a wrapped line's width its text fills, on average.
    double fullLinesWidth = 0;
    double fullLinesRoom = 0;
    // Heights that changed outside a document change are reported once
    // the event loop turns, from the highest paragraph that changed.
    double changedFrom = kInfinite;
    bool reportPending = false;
    // Never set back: the queued call replaces this layout altogether.
    bool fallbackPending = false;
    // The size last announced, so that report() signals only a real difference.
    QSizeF reportedSize;

    // The root frame's margin, border and padding, side by side.
    QMarginsF frame() const {
        const QTextFrameFormat f = doc->rootFrame()->frameFormat();
        const double inner = f.border() + f.padding();
        return {f.leftMargin() + inner, f.topMargin() + inner, f.rightMargin() + inner,
                f.bottomMargin() + inner};
    }
    double marginLeft() const { return frame().left(); }
    double marginRight() const { return frame().right(); }
    double marginTop() const { return frame().top(); }
    double marginBottom() const { return frame().bottom(); }
    double pageWidth() const { return doc->pageSize().width(); }
    // The width lines are broken to, before the paragraph's own margins.
    double contentsWidth() const { return pageWidth() - marginLeft() - marginRight(); }

    // The zoom arrives as the paint device's resolution: 144 dpi gives 1.5, and no device gives 1.
    double scale() const {
        QPaintDevice* dev = q->paintDevice();
        return dev ? dev->logicalDpiY() / kDefaultDpi : 1.0;
    }

    // The paragraph's own indent and its list's add up, counted in steps of indentWidth(). One of
    // each, with a step of 40 at 144 dpi, makes 2 * 1.5 * 40 = 120 pixels.
    double blockIndent(const QTextBlockFormat& f) const {
        double indent = f.indent();
        if (const QTextObject* list = doc->objectForFormat(f))
            indent += list->format().toListFormat().indent();
        if (qFuzzyIsNull(indent))
            return 0;
        return indent * scale() * doc->indentWidth();
    }

    // Resolving against the default font fills in what the format leaves unset. Two formats with
    // the same font still get a class each, since the lookup goes by format index.
    quint16 metricsFor(int formatIndex, const QTextCharFormat& format) {
        const auto it = metricsOfFormat.constFind(formatIndex);
        if (it != metricsOfFormat.cend())
            return *it;
        const Metrics m = metricsOf(format.font().resolve(doc->defaultFont()));
        // An entry holds its class in 16 bits. The id equals the list's size up to 65535 and a new
        // class is added; past that, further formats share the last class.
        const auto id = quint16(std::min<size_t>(metrics.size(), 0xFFFF));
        if (id == metrics.size())
            metrics.push_back(m);
        metricsOfFormat.insert(formatIndex, id);
        return id;
    }

    // The separator takes no room, hence length - 1. With length 501, an advance of 8, a content
    // width of 800 and a fill of 0.92, the text needs 4000 / 736 = 5.43, so 6 lines; at 16 pixels
    // each that is 96.
    double estimate(const Entry& e) const {
        // One branch is a temporary, so the expression yields a copy, whose life the reference
        // prolongs to the end of the method.
        const Metrics& m = metrics.empty() ? Metrics() : metrics[e.metrics];
        // 0.92 serves until a wrapped line has been measured. The clamp keeps a few odd lines,
        // such as ones cut short by a long word, from throwing the estimates far off.
        const double fill =
            fullLinesRoom > 0 ? std::clamp(fullLinesWidth / fullLinesRoom, 0.5, 1.0) : 0.92;
        const double width = contentsWidth() * fill;
        double lines = 1;
        // An empty paragraph, or a page with no room left between its margins, counts as one line;
        // this also avoids dividing by a width of zero.
        if (width > 0 && e.length > 1)
            lines = std::max(1.0, std::ceil((e.length - 1) * m.advance / width));
        return lines * m.line;
    }

    // Learns from paragraph i's lines, just broken.
    void learn(const Entry& e, const QTextLayout& tl) {
        // An empty paragraph has only its separator and says nothing of the average character.
        if (e.length <= 1 || e.metrics >= metrics.size())
            return;
        Metrics& m = metrics[e.metrics];
        double width = 0;
        const int n = tl.lineCount();
        for (int k = 0; k < n; ++k) {
            const QTextLine line = tl.lineAt(k);
            width += line.naturalTextWidth();
            // The last line ends where the text ends, not where the width does, so counting it
            // would make wrapped lines look emptier than they are.
            if (k + 1 < n) {
                fullLinesWidth += line.naturalTextWidth();
                fullLinesRoom += line.width();
            }
        }
        m.seenChars += e.length - 1;
        m.seenWidth += width;
        m.seenLines += n;
        m.seenHeight += e.height;
        // Small samples are not trusted: the font's own figure stays until 200 characters are
        // seen. After that, 400 characters over 2600 pixels give an advance of 6.5. The line
        // height waits for 20 lines in the same way.
        if (m.seenChars >= 200)
            m.advance = m.seenWidth / m.seenChars;
        if (m.seenLines >= 20)
            m.line = m.seenHeight / m.seenLines;
    }

    // The figures of the document's default font, the one class every
    // paragraph has when the index is built: looking up each paragraph's
    // own first format would cost more than the rest of the build.
    Metrics defaultMetrics() const { return metricsOf(doc->defaultFont()); }

    // A font's own figures, before any line in it was seen.
    Metrics metricsOf(QFont font) const {
        // Binding the font to the device gives figures at the zoomed resolution, the one the lines
        // are broken at.
        if (QPaintDevice* dev = q->paintDevice())
            font = QFont(font, dev);
        const QFontMetricsF fm(font);
        Metrics m;
        m.advance = std::max(1.0, fm.averageCharWidth());
        // Rounded up to whole pixels as breakLines() rounds its step, so a one-line estimate tends
        // to match the measured height.
        m.line = std::ceil(fm.ascent() + fm.descent() + std::max(0.0, fm.leading()));
        return m;
    }

    // Makes the entry for a paragraph that is new or was edited. Its font class comes from its
    // first fragment; an empty paragraph has none, so the paragraph's own character format serves.
    // The height is an estimate, and the caller sets `exact` if it breaks the lines.
    Entry describe(const QTextBlock& b) {
        Entry e;
        e.length = b.length();
        const QTextBlock::iterator first = b.begin();
        if (!first.atEnd()) {
            const QTextFragment f = first.fragment();
            e.metrics = metricsFor(f.charFormatIndex(), f.charFormat());
        } else {
            e.metrics = metricsFor(b.charFormatIndex(), b.charFormat());
        }
        e.height = estimate(e);
        return e;
    }

    void build() {
        metrics.clear();
        metricsOfFormat.clear();
        fullLinesWidth = fullLinesRoom = 0;
        widest = 0;
        // Must come first: a fresh Entry has metrics 0, and the entries made below keep that
        // value.
        metrics.push_back(defaultMetrics());
        std::vector<Entry> all;
        all.reserve(size_t(doc->blockCount()));
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // Lines from an earlier width or zoom are dropped here, since a paragraph that is
            // merely estimated will not have them replaced until it is looked at.
            b.clearLayout();
            Entry e;
            e.length = b.length();
            all.push_back(e);
        }
        // Break a sample of paragraphs from all over the document, so that
        // the estimates of the rest come from what the text really needs.
        // A short document is broken whole: it costs little, and its height
        // decides whether the view shows a scroll bar, which an estimate
        // could get wrong.
        const int n = int(all.size());
        if (pageWidth() > 0 && n > 0) {
            const bool whole = n <= kWholeBlocks && doc->characterCount() <= kWholeChars;
            // 6400 paragraphs give a step of 100 and so 64 samples. Below 128 paragraphs the step
            // is 1 in either case, so all of them are broken even when the text is over the
            // character limit.
            const int step = whole ? 1 : std::max(1, n / kSamples);
            for (int i = 0; i < n; i += step) {
                const QTextBlock b = doc->findBlockByNumber(i);
                Entry& e = all[size_t(i)];
                e.height = breakLines(b);
                e.exact = true;
                learn(e, *b.layout());
            }
        }
        // A second pass, after the whole sample has been learned from: estimating along the way
        // would give the first paragraphs poorer figures than the last.
        for (Entry& e : all)
            if (!e.exact)
                e.height = estimate(e);
        index.assign(std::move(all));
        builtWidth = pageWidth();
        built = true;
    }

    // A view that has not been shown yet gives its document no page size:
    // there is nothing to lay out until it does, as with Qt's layout.
    bool unsized() const { return doc->pageSize().isNull(); }

    // The index built again, and the whole view told.
    void rebuild() {
        build();
        report();
        Q_EMIT q->update(QRectF(0, 0, kInfinite, kInfinite));
    }

    // Callers test unsized() first, as an index built without a page size would hold heights for
    // no real width.
    void ensureBuilt() {
        if (!built)
            build();
    }

    // Breaks the paragraph's lines as Qt's layout breaks them, and returns
    // its height.
    double breakLines(const QTextBlock& b) {
        QTextLayout* tl = b.layout();
        const QTextBlockFormat bf = b.blockFormat();
        const Qt::LayoutDirection dir = b.textDirection();
        QTextOption option = doc->defaultTextOption();
        option.setTextDirection(dir);
        option.setTabs(bf.tabPositions());
        Qt::Alignment align = option.alignment();
        if (bf.hasProperty(QTextFormat::BlockAlignment))
            align = bf.alignment();
        // The paragraph's alignment wins only where it is set, the document's default otherwise.
        // visualAlignment() then swaps left and right for text that runs right to left.
        option.setAlignment(QStyle::visualAlignment(dir, align));
        // ManualWrap breaks only at explicit line separators. It has to be set before
        // wordOrAnywhere is read, so that an unbreakable paragraph is not cut inside its words
        // further down.
        if (bf.nonBreakableLines() || pageWidth() < 0)
            option.setWrapMode(QTextOption::ManualWrap);
        tl->setTextOption(option);
        const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

        // Qt's layout places lines in 64ths of a pixel, each length cut
        // towards zero on the way; so do we, or lines land a fraction apart.
        const double xLeft = fixed(marginLeft());
        const double indent = fixed(blockIndent(bf));
        // Each part is cut before the sum. Two lengths of 0.01 are 0 each this way, while their
        // sum cut once would be 1/64.
        const double left = xLeft + fixed(bf.leftMargin()) + indent;
        const double right = fixed(pageWidth()) - fixed(marginRight()) - fixed(bf.rightMargin());
        double y = 0, bottom = 0;
        bool firstLine = true;
        tl->beginLayout();
        for (;;) {
            QTextLine line = tl->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            double l = left;
            if (firstLine) {
                l += fixed(bf.textIndent());
                firstLine = false;
            }
            const double avail = right - l;
            line.setLineWidth(avail);
            if (fixed(line.naturalTextWidth()) > avail) {
                // A word wider than the line: the line grows to hold it.
                if (wordOrAnywhere) {
                    // The line is filled again, this time breaking inside the word. The option
                    // then goes to WordWrap, so that the next line tries word boundaries first;
                    // wordOrAnywhere remembers that the long-word treatment still applies there.
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    tl->setTextOption(option);
                }
                line.setLineWidth(std::max(line.naturalTextWidth(), avail));
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    tl->setTextOption(option);
                }
            }
            // Line positions are relative to the layout's own position, which callers put at the
            // left page margin, so that margin is taken off again.
            line.setPosition(QPointF(l - xLeft, y));
            bottom = y + line.height();
            // Lines step by whole pixels: an ascent of 11.5 and a descent of 3.2 with no leading
            // make 14.7, and the next line starts 15 lower.
            y += std::ceil(line.ascent() + line.descent() + line.leading());
            // A line starting at 4 with 900 pixels of text and a right page margin of 4 makes this
            // 908; documentSize() widens to it when the page is narrower.
            widest =
                std::max(widest, l + line.naturalTextWidth() + bf.rightMargin() + marginRight());
        }
        tl->endLayout();
        // Whichever reaches lower: the rounded steps, or the last line's own bottom.
        return std::max(y, bottom);
    }

    // Makes paragraph i exact, and notes a change of its height.
    void ensureExact(const QTextBlock& b, int i) {
        const Entry& e = index.at(i);
        if (e.exact)
            return;
        // Copied out first, because `e` refers into the index and setHeight() changes what it
        // refers to.
        const double before = e.height;
        const double h = breakLines(b);
        // The flag is in no sum, so edit() will do. The height must go through setHeight(), which
        // corrects the chunk's total by the difference between new and old.
        index.edit(i).exact = true;
        if (h != before) {
            index.setHeight(i, h);
            noteHeightChange(marginTop() + index.top(i));
        }
        // Comes last, as learn() adds up the entry's height and must find the measured one.
        learn(index.at(i), *b.layout());
    }

    double blockTop(int i) const { return marginTop() + index.top(i); }

    void noteHeightChange(double y) {
        changedFrom = std::min(changedFrom, y);
        if (reportPending)
            return;
        reportPending = true;
        // One paint can correct many paragraphs. They share this one call, which runs after the
        // paint has returned; with q as its context it is dropped if the layout is deleted first.
        QTimer::singleShot(0, q, [this] { report(); });
    }

    void report() {
        reportPending = false;
        // The state is reset before any signal goes out, so a change noted by a receiver starts a
        // new round. When report() is called directly while a timer is still queued, the later
        // call finds nothing new and stays silent.
        const double from = changedFrom;
        changedFrom = kInfinite;
        const QSizeF size = q->documentSize();
        if (size != reportedSize) {
            reportedSize = size;
            Q_EMIT q->documentSizeChanged(size);
        }
        if (from < kInfinite)
            Q_EMIT q->update(QRectF(0, from, kInfinite, kInfinite));
    }

    void fallBack() {
        if (fallbackPending)
            return;
        fallbackPending = true;
        QPointer<QTextDocument> d(doc);
        // setDocumentLayout() deletes the old layout, and changed() may still be running in it, so
        // the swap waits for the event loop.
        QTimer::singleShot(0, doc, [d] {
            if (d)
                installLayout(d, LayoutChoice::Qt);
        });
    }

    bool supported(const QTextBlock& b) const {
        if (!supportedBlockFormat(b.blockFormat()))
            return false;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (!supportedCharFormat(it.fragment().charFormat()))
                return false;
        return true;
    }

    void changed(int from, int removed, int added);
    void drawBlock(QPainter* p, const PaintContext& ctx, const QTextBlock& b, const QRectF& clip);
    void drawListMarker(QPainter* p, const PaintContext& ctx, const QTextBlock& b,
                        const QTextCharFormat* selection);
};

// Follows one edit by replacing the entries it touched. Take three paragraphs of length 5 and a
// break inserted at position 7, so from 7, removed 0, added 1. The first changed paragraph is 1,
// the old last is 1, and the new last, holding position 8, is 2. One entry makes way for two, and
// 3 - 1 + 2 matches the document's 4 paragraphs.
void TreeLayout::Impl::changed(int from, int removed, int added) {
    if (!doc->rootFrame()->childFrames().isEmpty())
        fallBack();
    if (unsized())
        built = false;
    if (!built)
        return;
    const int chars = doc->characterCount();
    const int blocks = doc->blockCount();
    // The index still has the lengths from before the edit, so totalLength() is the old text's
    // size. Nothing removed and everything added is how Qt reports a new page size.
    const bool whole =
        from == 0 && added == chars && (removed == 0 || removed >= index.totalLength());
    if (whole || pageWidth() != builtWidth) {
        rebuild();
        return;
    }
    const QTextBlock first = doc->findBlock(from);
    const int i0 = first.isValid() ? first.blockNumber() : blocks - 1;
    // Asked in the old text's positions, so it must come before index.replace() puts the new
    // lengths in.
    const int oldLast = index.atPosition(qint64(from) + removed);
    QTextBlock last = doc->findBlock(from + added);
    if (!last.isValid())
        last = doc->lastBlock();
    const int newLast = last.blockNumber();
    const int removedBlocks = oldLast - i0 + 1;
    const int addedBlocks = newLast - i0 + 1;
    if (i0 < 0 || removedBlocks <= 0 || addedBlocks <= 0 ||
        index.count() - removedBlocks + addedBlocks != blocks) {
        // Not a change the index can follow: start again.
        rebuild();
        return;
    }
    // Summed while the old entries are still there, to tell below whether anything under the edit
    // moves.
    double oldHeight = 0;
    for (int i = i0; i <= oldLast; ++i)
        oldHeight += index.at(i).height;

    // A few changed paragraphs are broken into lines at once, so that the
    // view knows at once where the caret went; many are estimated.
    const bool exact = addedBlocks <= 64 && pageWidth() > 0;
    std::vector<Entry> fresh;
    fresh.reserve(size_t(addedBlocks));
    double newHeight = 0;
    QTextBlock b = first.isValid() ? first : doc->lastBlock();
    for (int k = 0; k < addedBlocks && b.isValid(); ++k, b = b.next()) {
        // The paragraph still gets its entry: this layout goes on answering until the swap
        // happens, and its index has to stay in step.
        if (!supported(b))
            fallBack();
        Entry e = describe(b);
        if (exact) {
            e.height = breakLines(b);
            e.exact = true;
        } else {
            b.clearLayout();
        }
        newHeight += e.height;
        fresh.push_back(e);
    }
    index.replace(i0, removedBlocks, std::move(fresh));
    // The paragraph count can agree while the span was wrong. Comparing the characters catches
    // that, as later lookups by position depend on them.
    if (index.totalLength() != chars) {
        rebuild();
        return;
    }
    const double y = blockTop(i0);
    // With the height unchanged, nothing below moves and repainting the changed strip is enough.
    // Otherwise the view is told at once, without waiting for the timer, so the scroll range is
    // right before the caret is brought into view.
    if (newHeight == oldHeight && exact) {
        Q_EMIT q->update(QRectF(0, y, kInfinite, newHeight));
    } else {
        noteHeightChange(y);
        report();
    }
}

// The paragraph must belong to a list, as its object is used without a test, and must have its
// position set; drawBlock() and draw() see to these.
void TreeLayout::Impl::drawListMarker(QPainter* p, const PaintContext& ctx, const QTextBlock& b,
                                      const QTextCharFormat* selection) {
    const QTextBlockFormat bf = b.blockFormat();
    const QTextCharFormat cf = QTextCursor(b).charFormat();
    QFont font(cf.font());
    if (QPaintDevice* dev = q->paintDevice())
        font = QFont(font, dev);
    const QFontMetrics fm(font);
    QTextObject* object = doc->objectForFormat(bf);
    const QTextListFormat lf = object->format().toListFormat();
    int style = lf.style();
    // A style set on the paragraph itself goes before its list's.
    if (bf.hasProperty(QTextFormat::ListStyle))
        style = bf.intProperty(QTextFormat::ListStyle);

    QTextLayout* tl = b.layout();
    if (tl->lineCount() == 0)
        return;
    QPointF pos = tl->position().toPoint();
    pos += tl->lineAt(0).naturalTextRect().topLeft().toPoint();

    QString text;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        text = static_cast<QTextList*>(object)->itemText(b);
        size = QSizeF(fm.horizontalAdvance(text), fm.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc: {
        // Whole pixels, as Qt's layout sizes its markers.
        const int disc = fm.lineSpacing() / 3;
        size = QSizeF(disc, disc);
    } break;
    default:
        return;
    }
    QRectF r(pos, size);
    const int halfHeight = fm.height() / 2;
    // The marker ends one space before the text. For text at x 44, a space of 4 and a disc of 5,
    // it starts at 35. With a font height of 17 it goes down 8 - 2.5 = 5.5, about the middle of
    // the first line.
    r.translate(-fm.horizontalAdvance(QLatin1Char(' ')) - size.width(),
                halfHeight - size.height() / 2);

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (selection) {
        p->setPen(QPen(selection->foreground(), 0));
        p->fillRect(r, selection->background());
    } else {
        QBrush fg = cf.foreground();
        if (fg == Qt::NoBrush)
            fg = ctx.palette.text();
        p->setPen(QPen(fg, 0));
    }
    // The three shapes take this brush; the pen chosen above serves the numbers and letters.
    const QBrush brush = ctx.palette.brush(QPalette::Text);
    switch (style) {
    case QTextListFormat::ListSquare:
        p->fillRect(r, brush);
        break;
    case QTextListFormat::ListCircle:
        p->setPen(QPen(brush, 0));
        // Half a pixel over, so that the thin outline runs through pixel centres and stays sharp.
        p->drawEllipse(r.translated(0.5, 0.5));
        break;
    case QTextListFormat::ListDisc:
        p->setBrush(brush);
        p->setPen(Qt::NoPen);
        p->drawEllipse(r);
        break;
    default: {
        QTextLayout marker(text, font, q->paintDevice());
        marker.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(b.textDirection());
        marker.setTextOption(option);
        marker.beginLayout();
        QTextLine line = marker.createLine();
        if (line.isValid())
            line.setLeadingIncluded(true);
        marker.endLayout();
        // Drawn from the first line's top, not from r's, so that number and text stand level.
        marker.draw(p, QPointF(r.left(), pos.y()));
        break;
    }
    }
    p->restore();
}

void TreeLayout::Impl::drawBlock(QPainter* p, const PaintContext& ctx, const QTextBlock& b,
                                 const QRectF& clip) {
    QTextLayout* tl = b.layout();
    QRectF r = tl->boundingRect();
    r.translate(tl->position());
    const QTextBlockFormat bf = b.blockFormat();
    const QBrush bg = bf.background();
    if (bg != Qt::NoBrush)
        p->fillRect(r, bg);

    QList<QTextLayout::FormatRange> selections;
    const int start = b.position();
    const int length = b.length();
    const QTextCharFormat* markerSelection = nullptr;
    for (const Selection& s : ctx.selections) {
        // Counted from the paragraph's start: a selection from 8 to 13 over a paragraph at 10
        // gives -2 to 3. Ranges that miss the paragraph are dropped by the test below.
        const int from = s.cursor.selectionStart() - start;
        const int to = s.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            selections.append({from, to - from, s.format});
        } else if (!s.cursor.hasSelection() &&
                   s.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   b.contains(s.cursor.position())) {
            // A full-width selection without selected text marks the whole visual line its cursor
            // is in, as a current-line highlight does.
            const QTextLine l = tl->lineForTextPosition(s.cursor.position() - start);
            QTextLayout::FormatRange o{l.textStart(), l.textLength(), s.format};
            if (o.start + o.length == length - 1)
                ++o.length; // the paragraph's end too
            selections.append(o);
        }
        // The marker is highlighted when the selection comes in from an earlier paragraph; one
        // that starts at this paragraph's first character leaves it plain.
        if (from < 0 && to >= 1)
            markerSelection = &s.format;
    }
    if (const QTextObject* list = doc->objectForFormat(bf);
        list && list->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        drawListMarker(p, ctx, b, markerSelection);

    const QPen pen = p->pen();
    p->setPen(ctx.palette.color(QPalette::Text));
    tl->draw(p, QPointF(), selections, clip);
    if ((ctx.cursorPosition >= start && ctx.cursorPosition < start + length) ||
        (ctx.cursorPosition < -1 && !tl->preeditAreaText().isEmpty())) {
        int at = ctx.cursorPosition;
        // Values below -1 count into text still being composed by an input method: -2 is the start
        // of that text and -5 is three characters on. -1 means no caret.
        if (at < -1)
            at = tl->preeditAreaPosition() - (at + 2);
        else
            at -= start;
        tl->drawCursor(p, QPointF(), at, q->cursorWidth());
    }
    p->setPen(pen);
}

TreeLayout::TreeLayout(QTextDocument* doc)
    : QAbstractTextDocumentLayout(doc), d_(std::make_unique<Impl>()) {
    d_->q = this;
    d_->doc = doc;
}

TreeLayout::~TreeLayout() = default;

// Goes through the table of formats rather than the paragraphs, so the cost depends on how many
// distinct formats there are, not on the length of the text.
bool TreeLayout::canLayOut(const QTextDocument& doc) {
    if (!doc.rootFrame()->childFrames().isEmpty())
        return false;
    if (doc.defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        return false;
    const QList<QTextFormat> formats = doc.allFormats();
    for (const QTextFormat& f : formats) {
        if (f.isBlockFormat() && !supportedBlockFormat(f.toBlockFormat()))
            return false;
        if (f.isCharFormat() && !supportedCharFormat(f.toCharFormat()))
            return false;
    }
    return true;
}

void TreeLayout::setCursorWidth(int width) {
    cursorWidth_ = width;
}

int TreeLayout::laidOutBlocks() const {
    if (!d_->built)
        return 0;
    int n = 0;
    d_->index.visit([&](int, const Entry& e) { n += e.exact ? 1 : 0; });
    return n;
}

void TreeLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    d_->changed(from, charsRemoved, charsAdded);
}

void TreeLayout::draw(QPainter* painter, const PaintContext& context) {
    if (d_->unsized())
        return;
    d_->ensureBuilt();
    const QSizeF size = documentSize();
    const QRectF page(QPointF(d_->marginLeft(), 0),
                      QSizeF(size.width() - d_->marginLeft() - d_->marginRight(), size.height()));
    const QRectF clip = context.clip.isValid() ? (context.clip & page) : page;
    const double top = context.clip.isValid() ? context.clip.top() : 0;
    const double bottom = context.clip.isValid() ? context.clip.bottom() : kInfinite;
    // The index counts from the first paragraph's top, so the page margin comes off. A point above
    // the text finds paragraph 0.
    int i = d_->index.atY(top - d_->marginTop());
    double y = d_->blockTop(i);
    for (QTextBlock b = document()->findBlockByNumber(i); b.isValid() && y <= bottom;
         b = b.next(), ++i) {
        // Breaking the lines may change this paragraph's height but not its top, so y still holds,
        // and the height is read only afterwards. If an estimate of 32 turns out to be 48, the
        // next paragraph is drawn 16 lower in this same pass.
        d_->ensureExact(b, i);
        b.layout()->setPosition(QPointF(d_->marginLeft(), y));
        const double h = d_->index.at(i).height;
        // A paragraph that proved shorter than its estimate may now end above the clip; it is
        // skipped, but y still moves past it.
        if (y + h >= top)
            d_->drawBlock(painter, context, b, clip);
        y += h;
    }
}

int TreeLayout::hitTest(const QPointF& where, Qt::HitTestAccuracy accuracy) const {
    if (d_->unsized())
        return accuracy == Qt::ExactHit ? -1 : 0;
    d_->ensureBuilt();
    // Qt's hit test works in 64ths of a pixel too.
    const QPointF point(fixed(where.x()), fixed(where.y()));
    QTextDocument* doc = document();
    // characterCount() includes the final separator, and the caret can stand before it but not
    // after.
    const int last = doc->characterCount() - 1;
    const double y = point.y() - d_->marginTop();
    if (d_->index.count() == 0)
        return accuracy == Qt::ExactHit ? -1 : 0;
    if (y < 0)
        return accuracy == Qt::ExactHit ? -1 : 0;
    // Breaking the lines of the paragraph found may change its height, so
    // look again until the paragraph holds the point.
    int i = d_->index.atY(y);
    QTextBlock b = doc->findBlockByNumber(i);
    for (;;) {
        d_->ensureExact(b, i);
        // Only the entries above decide a paragraph's top, and those are not touched here, so the
        // search needs to go downwards only, past paragraphs that shrank.
        const double bottom = d_->index.top(i) + d_->index.at(i).height;
        if (y <= bottom || i + 1 >= d_->index.count())
            break;
        ++i;
        b = b.next();
    }
    const double blockTop = d_->blockTop(i);
    QTextLayout* tl = b.layout();
    tl->setPosition(QPointF(d_->marginLeft(), blockTop));
    if (y > d_->index.top(i) + d_->index.at(i).height)
        return accuracy == Qt::ExactHit ? -1 : last;

    const QPointF pos = point - tl->position();
    bool exact = false;
    int off = 0;
    for (int k = 0; k < tl->lineCount(); ++k) {
        const QTextLine line = tl->lineAt(k);
        const QRectF lr = line.naturalTextRect();
        // In a gap above this line the offset stays where the lines before left it. Each line
        // wholly above the point moves it to that line's end, so a point below them all lands at
        // the end of the text.
        if (lr.top() > pos.y()) {
            off = std::min(off, line.textStart());
        } else if (lr.bottom() <= pos.y()) {
            off = std::max(off, line.textStart() + line.textLength());
        } else {
            // Exact means over the text itself, not the empty space beside it.
            exact = lr.left() <= pos.x() && lr.right() >= pos.x();
            off = line.xToCursor(pos.x(), accuracy == Qt::ExactHit
                                              ? QTextLine::CursorOnCharacter
                                              : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    return std::clamp(b.position() + off, 0, last);
}

// Breaks the paragraphs around the view and returns where its top must go for the text to stand
// still on screen. A negative or outdated anchor is replaced by the paragraph at the view's top.
double TreeLayout::settleView(double top, double height, int anchor) {
    if (d_->unsized())
        return top;
    d_->ensureBuilt();
    // The paragraph whose lines show in the view's first row of pixels.
    if (anchor < 0 || anchor >= d_->index.count())
        anchor = d_->index.atY(std::nextafter(top - d_->marginTop(), kInfinite));
    // If the anchor's top is 1000 and the view's 1010, the offset is 10. Should the paragraphs
    // above then grow by 60 in all, the result is 1070.
    const double offset = top - d_->blockTop(anchor);
    QTextDocument* doc = document();
    // Covers one view height above the view and one below it. The loop asks for blockTop(i) afresh
    // each time, since every paragraph broken can move the next.
    int i = d_->index.atY(top - height - d_->marginTop());
    for (QTextBlock b = doc->findBlockByNumber(i);
         b.isValid() && d_->blockTop(i) <= top + 2 * height; b = b.next(), ++i)
        d_->ensureExact(b, i);
    // The scroll bar must know the new height before it is moved.
    d_->report();
    return d_->blockTop(anchor) + offset;
}

// The document is one continuous page, whatever its height.
int TreeLayout::pageCount() const {
    return 1;
}

QSizeF TreeLayout::documentSize() const {
    if (d_->unsized())
        return {};
    d_->ensureBuilt();
    const double width = std::max(d_->pageWidth(), d_->widest);
    // Adds measured and estimated heights alike, so the value shifts as paragraphs get broken;
    // report() passes such shifts on.
    return {std::max(0.0, width), d_->marginTop() + d_->index.totalHeight() + d_->marginBottom()};
}

QRectF TreeLayout::frameBoundingRect(QTextFrame* frame) const {
    if (frame != document()->rootFrame())
        return {};
    return {QPointF(0, 0), documentSize()};
}

// Although const, this breaks the paragraph's lines and may queue a report. Asking for every
// paragraph in turn would lay out the whole document.
QRectF TreeLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || block.document() != document() || d_->unsized())
        return {};
    d_->ensureBuilt();
    const int i = block.blockNumber();
    if (i < 0 || i >= d_->index.count())
        return {};
    d_->ensureExact(block, i);
    QTextLayout* tl = block.layout();
    const QPointF at(d_->marginLeft(), d_->blockTop(i));
    tl->setPosition(at);
    QRectF r = tl->boundingRect();
    r.moveTopLeft(at);
    return r;
}

// --- choosing ------------------------------------------------------------------

LayoutChoice layoutChoice() {
    // Read once per process, so changing the variable later has no effect. Any value but "qt"
    // gives the tree layout.
    static const LayoutChoice choice = [] {
        if (qgetenv("QUILLET_LAYOUT") == "qt")
            return LayoutChoice::Qt;
        return LayoutChoice::Tree;
    }();
    return choice;
}

// Does nothing when the right kind of layout is already there. A request for the tree on a
// document it cannot lay out gives Qt's layout instead.
void installLayout(QTextDocument* doc, LayoutChoice choice) {
    const bool isTree = qobject_cast<TreeLayout*>(doc->documentLayout()) != nullptr;
    const bool wantTree = choice == LayoutChoice::Tree && TreeLayout::canLayOut(*doc);
    if (isTree == wantTree)
        return;
    // The view's zoom goes over to the new layout.
    QPaintDevice* device = doc->documentLayout()->paintDevice();
    if (wantTree) {
        doc->setDocumentLayout(new TreeLayout(doc));
    } else {
        // With null, the document makes Qt's own layout the next time it is asked for one.
        doc->setDocumentLayout(nullptr);
    }
    doc->documentLayout()->setPaintDevice(device); // Qt's own is made afresh here
}
