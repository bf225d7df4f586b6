// A big text goes into a shown view behind its first screen: Qt puts a
// text into a document at some 15 million characters a second, so a file
// of tens of megabytes would keep the window blank for seconds. The first
// part goes in at once and is painted; the rest follows a piece at a time
// from the event loop, each piece well inside a frame or two, while the
// view scrolls and reads. Nothing may change the document meanwhile: the
// view is read-only, and whatever reads or replaces the whole text puts in
// the rest first.
#include "document/documentcontrol.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// A text this long in a shown view goes in behind its first screen.
constexpr qsizetype kBehindFrom = qsizetype(4) << 20;
// The first part: many screens of text, put in at once.
constexpr qsizetype kFirstPart = qsizetype(1) << 18;
// Each later piece: some tens of milliseconds of Qt's work.
constexpr qsizetype kPiece = qsizetype(1) << 19;

// Where a piece of `text` from `from` of about `size` characters ends: just
// after a line break, never inside a line or between a CR and its LF. A
// line longer than a piece goes in whole with its piece, as it would
// without the pieces: a piece that ended inside it would have the layout
// break the whole line into rows again with every piece that adds to it.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype size) {
    const qsizetype n = text.size();
    if (from + size >= n)
        return n;
    const char16_t* s = QStringView(text).utf16();
    const auto breakBefore = [&](qsizetype i) {
        return s[i - 1] == u'\n' || (s[i - 1] == u'\r' && (i == n || s[i] != u'\n'));
    };
    for (qsizetype i = from + size; i > from + size / 2; --i)
        if (breakBefore(i))
            return i;
    for (qsizetype i = from + size + 1; i < n; ++i)
        if (breakBefore(i))
            return i;
    return n;
}

} // namespace

void DocumentControl::startLoading(QString text) {
    if (text.size() < kBehindFrom || !(edit_->isVisible() || behindWhileHidden_)) {
        putText(text);
        return;
    }
    const qsizetype first = pieceEnd(text, 0, kFirstPart);
    putText(text.first(first));
    rest_ = std::move(text);
    restFrom_ = first;
    edit_->setReadOnly(true);
    if (!more_) {
        more_ = new QTimer(this);
        more_->setInterval(0);
        connect(more_, &QTimer::timeout, this, &DocumentControl::loadMore);
    }
    more_->start();
}

void DocumentControl::appendText(QStringView piece) const {
    // The rest of the text the document was given whole: no edit of the
    // user's, so nothing of it goes on the record that undo reads.
    doc_->setUndoRedoEnabled(false);
    QTextCursor c(doc_);
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    c.insertText(piece.toString(), QTextCharFormat());
    c.endEditBlock();
    doc_->setUndoRedoEnabled(true);
}

void DocumentControl::loadMore() {
    if (!isLoading())
        return;
    const qsizetype end = pieceEnd(rest_, restFrom_, kPiece);
    appendText(QStringView(rest_).sliced(restFrom_, end - restFrom_));
    restFrom_ = end;
    if (restFrom_ >= rest_.size())
        endLoading();
}

void DocumentControl::finishLoading() const {
    if (!isLoading())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    appendText(QStringView(rest_).sliced(restFrom_));
    restFrom_ = rest_.size();
    const_cast<DocumentControl*>(this)->endLoading();
    QGuiApplication::restoreOverrideCursor();
}

void DocumentControl::endLoading() {
    rest_ = QString();
    restFrom_ = 0;
    if (more_)
        more_->stop();
    edit_->setReadOnly(false);
    if (std::function<void()> f = std::exchange(loaded_, nullptr))
        f();
}

void DocumentControl::whenLoaded(std::function<void()> f) {
    if (isLoading())
        loaded_ = std::move(f);
    else if (f)
        f();
}
