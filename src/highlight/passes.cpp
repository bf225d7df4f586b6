#include "highlight/passes.h"

#include "highlight/spans.h"
#include "platform/busycursor.h"
#include "platform/units.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVarLengthArray>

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

    // The block of the position last mapped.
    const QTextBlock& block() const { return block_; }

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

// New letters to write over the document, cut where the format changes so
// that every character keeps its own format; changes that fall into one
// stretch of like-formatted text become one replacement.
struct Rewrite {
    int from, to;          // document positions
    qsizetype textFrom;    // where the new letters start in the new text
    int fragment;          // the stretch they lie in, by its position
    QTextCharFormat format;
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

void addRewrites(const QVarLengthArray<BlockStretches::Stretch, 8>& stretches, QList<Rewrite>& out,
                 int docStart, qsizetype textStart, qsizetype length) {
    const int docEnd = docStart + int(length);
    for (const BlockStretches::Stretch& st : stretches) {
        const int from = qMax(docStart, st.position);
        const int to = qMin(docEnd, st.position + st.length);
        if (from < to) {
            if (!out.isEmpty() && out.last().fragment == st.position)
                out.last().to = to; // the letters between are rewritten unchanged
            else
                out.append({from, to, textStart + (from - docStart), st.position, st.format});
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

    QTextCursor c(tb.document());
    c.select(QTextCursor::Document);
    QTextCharFormat base = colourFormat(highlight::kBaseColour);
    base.setFontWeight(QFont::Normal);
    c.mergeCharFormat(base);

    QTextCharFormat tag = colourFormat(highlight::kTagColour);
    tag.setFontWeight(QFont::Bold);
    DocPositions pos(tb.document());
    for (const Span& s : tags) {
        pos.select(c, s.start, s.end());
        c.mergeCharFormat(tag);
    }
    tb.select(0, 0);
}

void VBLight(DocumentControl& tb) {
    const QString text = tb.text();
    BusyCursor busy;
    const highlight::VbColouring result = highlight::vbColouring(text);
    QTextDocument* doc = tb.document();
    QTextCursor c(doc);

    // Letter case first: the text keeps its length, so the colour runs still
    // fit afterwards.
    QList<Rewrite> rewrites;
    {
        DocPositions pos(doc);
        BlockStretches stretches;
        const QChar* before = text.constData();
        const QChar* after = result.text.constData();
        for (qsizetype i = 0, n = text.size(); i < n; ++i) {
            if (before[i] == after[i])
                continue;
            qsizetype j = i + 1;
            while (j < n && before[j] != after[j])
                ++j;
            const int at = pos.map(i);
            addRewrites(stretches.of(pos.block()), rewrites, at, i, j - i);
            i = j;
        }
    }
    // Same length in, same length out: the positions of later ones hold.
    for (const Rewrite& r : rewrites) {
        c.setPosition(r.from);
        c.setPosition(r.to, QTextCursor::KeepAnchor);
        c.insertText(result.text.mid(r.textFrom, r.to - r.from), r.format);
    }

    c.select(QTextCursor::Document);
    c.mergeCharFormat(colourFormat(highlight::kBaseColour));
    const QTextCharFormat navy = colourFormat(highlight::kKeywordColour);
    const QTextCharFormat green = colourFormat(highlight::kCommentColour);
    DocPositions pos(doc);
    for (const ColourRun& r : result.runs) {
        pos.select(c, r.start, r.end());
        c.mergeCharFormat(r.colour == highlight::kCommentColour ? green : navy);
    }
    tb.select(0, 0);
}
