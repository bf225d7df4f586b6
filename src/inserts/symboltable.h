#pragma once
// The symbol-table window "table": the 224 characters of codes 32 to 255
// of the Windows-1251 code page, from which the user collects characters
// and copies them to the clipboard or puts them into the document. The
// window is modeless and has no owner: the user goes on working in the
// main window while it is open.
#include <QLabel>
#include <QList>
#include <QWidget>

class DocumentControl;
class QLineEdit;
class QPushButton;
class Services;

// One cell of the grid. A double click delivers one click first, then the
// double click, and no second click for the release that ends it.
//
// From the keyboard the grid is one stop of the Tab chain: only the current
// cell takes Tab focus, the arrow keys move it (moved()), and Space or
// Enter acts as a click does (pressed by the keyboard counts as clicked).
class SymbolCell : public QLabel {
    Q_OBJECT
public:
    SymbolCell(int index, QWidget* parent);
    int index() const { return index_; }

Q_SIGNALS:
    void clicked(int index);
    void doubleClicked(int index);
    // An arrow key, Home or End asks for the cell at (row, column) offset.
    void moved(int index, int rows, int columns);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int index_;
    bool pressed_ = false;
    bool inDoubleClick_ = false;
};

class SymbolTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 224; // codes 32 to 255
    static constexpr quint32 kWhite = 0xFFFFFF;
    static constexpr quint32 kCyan = 0xFFFF00; // blue-green-red order

    SymbolTable(DocumentControl& tb, Services& ui, QWidget* parent = nullptr);

    // Builds the grid anew: every cell white, nothing collected. Runs each
    // time the window is opened from closed.
    void load();

    // What the events of the cells and buttons do.
    void cellClick(int i);
    void cellDblClick(int i);
    void clearText();   // "Очистить"
    void toClipboard(); // "В буфер"
    void toDocument();  // "В документ"

    // The cell the keyboard stands on (the one stop of the Tab chain).
    int currentCell() const { return current_; }
    void setCurrentCell(int i);
    // What a screen reader says for cell i: its character, or words for
    // the ones that show nothing.
    static QString spokenName(int code);

    SymbolCell* cell(int i) const { return cells_.at(i); }
    QChar caption(int i) const { return captions_.at(i); }
    quint32 cellColor(int i) const;
    QString collected() const;
    QLineEdit* textField() const { return text_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* clipboardButton() const { return clipboard_; }
    QPushButton* documentButton() const { return document_; }

private:
    void setCellColor(int i, quint32 bgr);
    void moveFrom(int i, int rows, int columns);
    void layOut();
    void fitCharacter(int i);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    DocumentControl& tb_;
    Services& ui_;
    QList<SymbolCell*> cells_;
    QList<QChar> captions_;
    QList<quint32> colors_;
    int current_ = 0;
    QLineEdit* text_;
    QPushButton* clear_;
    QPushButton* clipboard_;
    QPushButton* document_;
};

struct Context;
// "Символ": opens the window, or brings it forward when it is open.
void pastesym(Context& ctx);
