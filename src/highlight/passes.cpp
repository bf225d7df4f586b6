#include "highlight/passes.h"

#include "highlight/spans.h"
#include "platform/busycursor.h"
#include "rtf/units.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <future>
#include <optional>

namespace {

using highlight::ColourRun;
using highlight::Span;

// Text positions to document positions for positions that only grow, in
// one walk over the blocks: a block's text starts at its document position
// plus its number, each earlier break reading as CR LF. Gives what
// DocumentControl::toDocPos gives, without a search per position.
class DocPositions {
public:
    explicit DocPositions(const QTextDocument* doc) : block_(doc->begin()) {
        if (block_.isValid())
            docStart_ = block_.position();
    }

    int map(qsizetype textPos, bool roundUp = false) {
        for (;;) {
            const QTextBlock next = block_.next();
            const qsizetype nextText = textStart_ + block_.length() + 1;
            if (!next.isValid() || nextText > textPos)
                break;
            docStart_ += block_.length();
            textStart_ = nextText;
            block_ = next;
        }
        const qsizetype offset = textPos - textStart_;
        const int textLen = block_.length() - 1;
        if (offset <= textLen)
            return docStart_ + int(offset);
        // Between the CR and the LF of one break, or past the end.
        return docStart_ + textLen + (roundUp && block_.next().isValid() ? 1 : 0);
    }

    // The block of the position last mapped, and the text position of the
    // end of its text (where its line break starts).
    const QTextBlock& block() const { return block_; }
    qsizetype blockTextEnd() const { return textStart_ + block_.length() - 1; }

    void select(QTextCursor& c, qsizetype start, qsizetype end) {
        c.setPosition(map(start));
        c.setPosition(map(end, true), QTextCursor::KeepAnchor);
    }

private:
    QTextBlock block_;
    int docStart_ = 0;
    qsizetype textStart_ = 0;
};

QTextCharFormat colourFormat(quint32 bgr) {
    QTextCharFormat f;
    f.setForeground(units::fromBgr(bgr));
    return f;
}

// Merges `f` into the whole document. When all of its text had one format
// (as after loading plain text) that is setting the merged format once,
// which spares Qt a merge for each of the document's fragments; the merged
// format is then given back, as the one format the document now has.
std::optional<QTextCharFormat> mergeIntoAll(QTextDocument* doc, const QTextCharFormat& f) {
    QTextCursor c(doc);
    c.select(QTextCursor::Document);
    std::optional<QTextCharFormat> only;
    for (const QTextFormat& each : doc->allFormats()) {
        if (!each.isCharFormat())
            continue;
        if (only) {
            only.reset();
            break;
        }
        only = each.toCharFormat();
        if (only->isImageFormat() || only->objectIndex() != -1) {
            only.reset();
            break;
        }
    }
    if (!only) {
        c.mergeCharFormat(f);
        return std::nullopt;
    }
    only->merge(f);
    c.setCharFormat(*only);
    return only;
}

// Merges a colour into the selection. Over text of one known format that
// is setting the format with the colour merged in already (`merged`),
// which again spares Qt a merge per fragment.
class Colour {
public:
    Colour(const QTextCharFormat& colour, const std::optional<QTextCharFormat>& plain)
        : colour_(colour) {
        if (plain) {
            merged_ = *plain;
            merged_->merge(colour);
        }
    }
    void applyTo(QTextCursor& c) const {
        if (merged_)
            c.setCharFormat(*merged_);
        else
            c.mergeCharFormat(colour_);
    }
    const QTextCharFormat& colour() const { return colour_; }

private:
    QTextCharFormat colour_;
    std::optional<QTextCharFormat> merged_;
};

// The stretches of one block, read once however many changes it holds.
class BlockStretches {
public:
    struct Stretch {
        int position, length;
        QTextCharFormat format;
    };
    const QVarLengthArray<Stretch, 8>& of(const QTextBlock& block) {
        if (!(block == block_)) {
            block_ = block;
            stretches_.clear();
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                stretches_.append({frag.position(), frag.length(), frag.charFormat()});
            }
        }
        return stretches_;
    }

private:
    QTextBlock block_;
    QVarLengthArray<Stretch, 8> stretches_;
};

// Writes a run's new letters over it in the run's colour, keeping each
// character's other formatting: the run is cut where the format changes,
// and a stretch whose letters stay as they are (a picture, say) only
// changes colour. A run never holds a paragraph break.
void rewriteRun(QTextCursor& c, const QVarLengthArray<BlockStretches::Stretch, 8>& stretches,
                int docStart, QStringView oldLetters, QStringView letters,
                const QTextCharFormat& colour) {
    const int docEnd = docStart + int(letters.size());
    for (const BlockStretches::Stretch& st : stretches) {
        const int from = qMax(docStart, st.position);
        const int to = qMin(docEnd, st.position + st.length);
        if (from < to) {
            const QStringView piece = letters.mid(from - docStart, to - from);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            if (piece == oldLetters.mid(from - docStart, to - from)) {
                c.mergeCharFormat(colour);
            } else {
                QTextCharFormat f = st.format;
                f.merge(colour);
                c.insertText(piece.toString(), f);
            }
        }
        if (st.position + st.length >= docEnd)
            break;
    }
}

} // namespace

void SelHTML(DocumentControl& tb) {
    const QString text = tb.text();
    if (!text.contains(u'>'))
        return;
    BusyCursor busy;
    const QList<Span> tags = highlight::htmlTagSpans(text);

    QTextCharFormat base = colourFormat(highlight::kBaseColour);
    base.setFontWeight(QFont::Normal);
    QTextDocument* doc = tb.document();
    const std::optional<QTextCharFormat> plain = mergeIntoAll(doc, base);

    QTextCharFormat blueBold = colourFormat(highlight::kTagColour);
    blueBold.setFontWeight(QFont::Bold);
    const Colour tag(blueBold, plain);
    QTextCursor c(doc);
    DocPositions pos(doc);
    for (const Span& s : tags) {
        pos.select(c, s.start, s.end());
        tag.applyTo(c);
    }
    tb.select(0, 0);
}

void VBLight(DocumentControl& tb) {
    const QString text = tb.text();
    BusyCursor busy;
    // The runs are worked out on other threads while this one makes the
    // document black, which needs none of them.
    std::future<highlight::VbColouring> colouring = std::async(std::launch::async, [&text] {
        return highlight::vbColouring(text, qBound(1, QThread::idealThreadCount(), 4));
    });
    QTextDocument* doc = tb.document();
    QTextCursor c(doc);

    // Black over everything, then each keyword and comment run in its
    // colour. A run whose letters change case is written anew in its colour
    // (same length, so later positions hold); the others only change colour.
    const std::optional<QTextCharFormat> plain =
        mergeIntoAll(doc, colourFormat(highlight::kBaseColour));
    const highlight::VbColouring result = colouring.get();
    const Colour navy(colourFormat(highlight::kKeywordColour), plain);
    const Colour green(colourFormat(highlight::kCommentColour), plain);
    const QChar* before = text.constData();
    const QChar* after = result.text.constData();
    const QList<ColourRun>& runs = result.runs;
    const auto changed = [&](const ColourRun& r) {
        return !std::equal(before + r.start, before + r.end(), after + r.start);
    };
    const auto colourOf = [&](const ColourRun& r) -> const Colour& {
        return r.colour == highlight::kCommentColour ? green : navy;
    };
    DocPositions pos(doc);
    // Read after the black pass, before the block is touched: writing keeps
    // every length, so the stretches stay where they are.
    BlockStretches stretches;
    for (qsizetype i = 0; i < runs.size();) {
        // The runs of one block (a run never crosses a paragraph break), and
        // the first and last of them whose letters change.
        pos.map(runs[i].start);
        const QTextBlock block = pos.block();
        const qsizetype blockEnd = pos.blockTextEnd();
        qsizetype j = i, first = -1, last = -1;
        for (; j < runs.size() && runs[j].start < blockEnd; ++j) {
            if (changed(runs[j])) {
                if (first < 0)
                    first = j;
                last = j;
            }
        }
        // Where the letters change inside one stretch of plain text, that
        // stretch is written anew once from the first such run to the last,
        // the black text between the runs included, rather than cut and
        // written again run by run. In a document of one format that is
        // always so.
        const QTextCharFormat* whole = plain ? &*plain : nullptr;
        if (first >= 0 && !plain) {
            const auto& blockStretches = stretches.of(block);
            const int from = pos.map(runs[first].start), to = pos.map(runs[last].end(), true);
            for (const BlockStretches::Stretch& st : blockStretches) {
                if (st.position <= from && to <= st.position + st.length) {
                    if (!st.format.isImageFormat() && st.format.objectIndex() == -1)
                        whole = &st.format;
                    break;
                }
            }
        }
        for (qsizetype k = i; k < j; ++k) {
            const ColourRun& r = runs[k];
            if (whole && k == first && first == last) {
                // The one run of the line to change: written anew in its
                // colour at once.
                QTextCharFormat f = *whole;
                f.merge(colourOf(r).colour());
                pos.select(c, r.start, r.end());
                c.insertText(QString(after + r.start, r.length), f);
            } else if (whole && k == first) {
                // One insert for the whole stretch, then each run coloured
                // in place: an insert costs about as much as a colour
                // change, so this halves the work against inserting every
                // run and every gap on its own.
                const qsizetype from = r.start, to = runs[last].end();
                pos.select(c, from, to);
                c.insertText(QString(after + from, to - from), *whole);
                for (; k <= last; ++k) {
                    pos.select(c, runs[k].start, runs[k].end());
                    colourOf(runs[k]).applyTo(c);
                }
                --k;
            } else if (!changed(r)) {
                pos.select(c, r.start, r.end());
                colourOf(r).applyTo(c);
            } else {
                const int at = pos.map(r.start);
                rewriteRun(c, stretches.of(block), at, QStringView(before + r.start, r.length),
                           QStringView(after + r.start, r.length), colourOf(r).colour());
            }
        }
        i = j;
    }
    tb.select(0, 0);
}
