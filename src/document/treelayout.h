#pragma once
// A document layout for long documents.
//
// Qt's own document layout keeps each paragraph's place on the page in the
// paragraph itself, so after every key it moves every paragraph below the
// edit: at the top of a document of a few megabytes that is tens of
// milliseconds a key, and it grows with the document. This layout keeps the
// paragraphs' heights in a tree of sums instead, in paragraph order, so that
// finding where a paragraph stands, which paragraph stands at a height, and
// changing one paragraph's height all cost a logarithm of the document.
//
// A paragraph is laid out (its lines broken) only when it is drawn, hit, or
// asked for; until then it stands in the tree with a height estimated from
// its length and its first font. Paragraphs are placed exactly as Qt's
// layout places them once laid out: the document margin around the page,
// the block's left and right margins and first-line indent, list indents
// and markers, alignment, and the line heights Qt uses.
//
// What it does not draw — tables and other frames, inline objects, page
// breaks, line-height settings, block margins above and below — it leaves
// to Qt's layout: canLayOut() says whether a document holds any of these,
// and installLayout() chooses by it.
#include <QAbstractTextDocumentLayout>
#include <QSizeF>
#include <QTextBlock>

#include <memory>

class TreeLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    // Read and written by the editor's text control, by this name.
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)
public:
    explicit TreeLayout(QTextDocument* doc);
    ~TreeLayout() override;

    // Whether this layout draws everything the document holds.
    static bool canLayOut(const QTextDocument& doc);

    int cursorWidth() const { return cursorWidth_; }
    void setCursorWidth(int width);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // How many paragraphs have their lines broken now (for tests and marks).
    int laidOutBlocks() const;

    // Breaks the lines of every paragraph within a view's height above and
    // two below a view whose top is at `top`, and returns where that top
    // must move to keep the paragraph numbered `anchor` (by default the one
    // at the top) where it is in the view: paragraphs above it whose
    // estimated heights became exact would otherwise shift it.
    double settleView(double top, double height, int anchor = -1);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    int cursorWidth_ = 1;
};

// Which layout the editor gives its document: ours, unless QUILLET_LAYOUT=qt
// in the environment asks for Qt's own everywhere.
enum class LayoutChoice { Qt, Tree };
LayoutChoice layoutChoice();

// Gives the document the chosen layout: ours when chosen and the document
// holds nothing it cannot draw, Qt's otherwise. Does nothing when the
// document already has that kind of layout.
void installLayout(QTextDocument* doc, LayoutChoice choice);
