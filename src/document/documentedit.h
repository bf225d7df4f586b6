#pragma once
// The editing widget of the document, and how plain text with line breaks
// goes into a document.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

// CR LF, CR, LF and the Unicode line and paragraph separators all become
// '\n', which QTextCursor::insertText turns into paragraph breaks.
QString normalizeBreaks(QStringView text);
// Inserts text at a cursor, turning CR, LF and CR LF into paragraph breaks.
void insertPlainText(QTextCursor& cursor, QStringView text);

// The editing widget itself. It reports the events the window handles and
// keeps Shift+Enter a paragraph break (the control has no soft breaks).
class DocumentEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit DocumentEdit(QWidget* parent = nullptr);
    // Shortcuts that belong to the window's commands, not to the editor.
    void setReservedShortcuts(QList<QKeySequence> keys);
    // Text dragged within the document: the selection goes to the document
    // position `to` with its formatting, moved or copied, and is selected
    // there. Moving it onto itself changes nothing. False when nothing
    // changed.
    bool dropSelection(int to, bool copy);

Q_SIGNALS:
    void keyReleased(int key, Qt::KeyboardModifiers mods);
    void rightButtonReleased(QPoint globalPos);
    // The menu key or Shift+F10: the context menu asked for at the caret.
    void menuKeyPressed(QPoint globalPos);
    void focusLost();
    // Dropped data; the window decides what it means.
    void dataDropped(const QMimeData* data);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QList<QKeySequence> reserved_;
    bool settling_ = false;
};
