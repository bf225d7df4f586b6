#include "document/documentedit.h"

#include "document/treelayout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <new>

QString normalizeBreaks(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c == u'\r') {
            d[k++] = u'\n';
            if (i + 1 < n && s[i + 1] == u'\n')
                ++i;
        } else if (c == 0x2029 || c == 0x2028) {
            d[k++] = u'\n';
        } else {
            d[k++] = c;
        }
    }
    out.truncate(k);
    return out;
}

void insertPlainText(QTextCursor& cursor, QStringView text) {
    cursor.insertText(normalizeBreaks(text));
}

// --- DocumentEdit --------------------------------------------------------

DocumentEdit::DocumentEdit(QWidget* parent) : QTextEdit(parent) {
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setAcceptDrops(true);
    installLayout(document(), layoutChoice());
}

void DocumentEdit::setReservedShortcuts(QList<QKeySequence> keys) {
    reserved_ = std::move(keys);
}

bool DocumentEdit::event(QEvent* e) {
    // The editor claims Ctrl+Z, Ctrl+C and the like for itself; the window's
    // own commands for those keys must win, so decline them here.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QKeySequence seq(ke->keyCombination());
        if (reserved_.contains(seq)) {
            e->ignore();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void DocumentEdit::keyPressEvent(QKeyEvent* e) {
    // No soft line breaks in this document: Shift+Enter is a paragraph break.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & Qt::ShiftModifier)) {
        QTextCursor c = textCursor();
        c.insertBlock();
        // Handing the cursor back scrolls the new line into view, as Enter does.
        setTextCursor(c);
        return;
    }
    // The document's record of edits belongs to the window's one-level
    // undo; the editor's own Undo and Redo keys never take steps of it.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        e->ignore();
        return;
    }
    // Shift+F10 asks for the context menu, as the menu key does.
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
        Q_EMIT menuKeyPressed(viewport()->mapToGlobal(cursorRect().center()));
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void DocumentEdit::keyReleaseEvent(QKeyEvent* e) {
    QTextEdit::keyReleaseEvent(e);
    // A held key repeats its release too; only the real one counts.
    if (!e->isAutoRepeat())
        Q_EMIT keyReleased(e->key(), e->modifiers());
}

void DocumentEdit::mouseReleaseEvent(QMouseEvent* e) {
    QTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton)
        Q_EMIT rightButtonReleased(e->globalPosition().toPoint());
}

void DocumentEdit::focusOutEvent(QFocusEvent* e) {
    QTextEdit::focusOutEvent(e);
    // Opening a menu only lends the focus for a moment; the document has
    // not really lost it.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::MenuBarFocusReason)
        Q_EMIT focusLost();
}

void DocumentEdit::contextMenuEvent(QContextMenuEvent* e) {
    // The window shows its own menu when the right button is released, or
    // when the keyboard asks for it.
    e->accept();
    if (e->reason() == QContextMenuEvent::Keyboard)
        Q_EMIT menuKeyPressed(e->globalPos());
}

bool DocumentEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
}

void DocumentEdit::insertFromMimeData(const QMimeData* source) {
    // Pasting through the editor's own paths takes plain text only.
    // Out of memory, what was dropped is not taken, and the program goes on.
    if (source->hasText()) {
        try {
            QTextCursor c = textCursor();
            ::insertPlainText(c, source->text());
            setTextCursor(c);
        } catch (const std::bad_alloc&) {
            QApplication::beep();
        }
    }
}

void DocumentEdit::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    // Paragraphs not yet seen stand in the layout with estimated heights;
    // once they come near the view they get their real ones, and the text
    // at the top of the view is kept where it was.
    auto* layout = qobject_cast<TreeLayout*>(document()->documentLayout());
    if (!layout || settling_ || dy == 0)
        return;
    settling_ = true;
    // The caret stays put when it is in view (the scroll may have been made
    // to show it), the text at the top otherwise.
    const int anchor =
        viewport()->rect().intersects(cursorRect()) ? textCursor().blockNumber() : -1;
    QScrollBar* bar = verticalScrollBar();
    const int wanted = qRound(layout->settleView(bar->value(), viewport()->height(), anchor));
    if (wanted != bar->value())
        bar->setValue(wanted);
    settling_ = false;
}

void DocumentEdit::resizeEvent(QResizeEvent* e) {
    // Lines broken anew at another width give every paragraph a new place,
    // and most of them only an estimate of it: the paragraph at the top of
    // the view stays at the top.
    auto* layout = qobject_cast<TreeLayout*>(document()->documentLayout());
    QScrollBar* bar = verticalScrollBar();
    if (!layout || e->oldSize().width() == e->size().width() || bar->value() == 0) {
        QTextEdit::resizeEvent(e);
        return;
    }
    // The paragraph showing in the view's first row of pixels.
    const QTextBlock top =
        document()->findBlock(layout->hitTest(QPointF(0, bar->value() + 0.5), Qt::FuzzyHit));
    QTextEdit::resizeEvent(e);
    bar->setValue(qRound(layout->blockBoundingRect(top).top()));
}

bool DocumentEdit::dropSelection(int to, bool copy) {
    QTextCursor sel = textCursor();
    const int start = sel.selectionStart(), end = sel.selectionEnd();
    if (start == end || (!copy && to >= start && to <= end))
        return false;
    const QTextDocumentFragment piece = sel.selection();
    QTextCursor at(document());
    at.beginEditBlock();
    if (!copy) {
        sel.removeSelectedText();
        if (to > end)
            to -= end - start;
    }
    at.setPosition(to);
    at.insertFragment(piece);
    at.endEditBlock();
    const int after = at.position();
    at.setPosition(to);
    at.setPosition(after, QTextCursor::KeepAnchor);
    setTextCursor(at);
    return true;
}

void DocumentEdit::dropEvent(QDropEvent* e) {
    // The editor's own drop handling is skipped, so take down its drop caret.
    QDragLeaveEvent leave;
    QTextEdit::dragLeaveEvent(&leave);
    if (e->source() == this || e->source() == viewport()) {
        // A drag from this document moves its selection here (or copies
        // it, Ctrl held). The drop is reported as a copy, so the drag's
        // source does not remove the text a second time.
        dropSelection(cursorForPosition(e->position().toPoint()).position(),
                      e->dropAction() == Qt::CopyAction);
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return;
    }
    // Dropped files are only read: taking them as a move would tell their
    // source to delete them.
    if (e->mimeData()->hasUrls() && (e->possibleActions() & Qt::CopyAction)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->acceptProposedAction();
    }
    // What comes from another program goes where the mouse let it go, as a
    // drag within the document does, not to the caret.
    setTextCursor(cursorForPosition(e->position().toPoint()));
    Q_EMIT dataDropped(e->mimeData());
}
