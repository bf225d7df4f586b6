#include "inserts/symboltable.h"

#include "command/command.h"
#include "document/documentcontrol.h"
#include "platform/services.h"
#include "rtf/units.h"
#include "text/cp1251.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
// The layout is kept in twips, as the window was drawn; 15 twips to a pixel.
int px(int twips) {
    return twips / 15;
}

// The arrow, Home and End arithmetic rests on this; the constructor lays the cells out with a
// literal 16, and the two must agree.
constexpr int kColumns = 16;

// A cell is a button to a screen reader: named by its character, described
// by its tooltip, checked while it is the marked (cyan) cell, and pressed
// as a click presses it.
class SymbolCellAccessible : public QAccessibleWidget {
public:
    explicit SymbolCellAccessible(SymbolCell* cell)
        : QAccessibleWidget(cell, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // The mark is read from the table's colour list, so the cell keeps no second copy that
        // could drift from it.
        if (auto* t = qobject_cast<SymbolTable*>(widget()->parentWidget()))
            s.checked = t->cellColor(cell()->index()) == SymbolTable::kCyan;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The press goes out as the cell's own signal and so reaches cellClick: one press marks
        // the cell, the next collects its character.
        if (action == pressAction())
            Q_EMIT cell()->clicked(cell()->index());
    }

private:
    SymbolCell* cell() const { return static_cast<SymbolCell*>(widget()); }
};

// Qt calls this for objects of other classes too; a null result lets it go on to its other
// factories.
QAccessibleInterface* symbolTableAccessible(const QString&, QObject* object) {
    if (auto* cell = qobject_cast<SymbolCell*>(object))
        return new SymbolCellAccessible(cell);
    // A tool window of its own, with buttons and a field: a dialog.
    if (auto* table = qobject_cast<SymbolTable*>(object))
        return new QAccessibleWidget(table, QAccessible::Dialog);
    return nullptr;
}
} // namespace

SymbolCell::SymbolCell(int index, QWidget* parent) : QLabel(parent), index_(index) {
    // A click puts the keyboard on the cell; Tab reaches only the current one.
    setFocusPolicy(Qt::ClickFocus);
}

void SymbolCell::keyPressEvent(QKeyEvent* e) {
    // Arrows and Enter on the numeric keypad carry KeypadModifier; without the mask they would
    // count as modified keys and be passed on.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) {
        QLabel::keyPressEvent(e);
        return;
    }
    // Home and End are sent as distances within the row: cell 37 is in column 5, so Home sends -5
    // (cell 32) and End 10 (cell 47).
    const int column = index_ % kColumns;
    switch (e->key()) {
    case Qt::Key_Left:
        Q_EMIT moved(index_, 0, -1);
        break;
    case Qt::Key_Right:
        Q_EMIT moved(index_, 0, 1);
        break;
    case Qt::Key_Up:
        Q_EMIT moved(index_, -1, 0);
        break;
    case Qt::Key_Down:
        Q_EMIT moved(index_, 1, 0);
        break;
    case Qt::Key_Home:
        Q_EMIT moved(index_, 0, -column);
        break;
    case Qt::Key_End:
        Q_EMIT moved(index_, 0, kColumns - 1 - column);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT clicked(index_);
        break;
    default:
        // The label leaves the key unaccepted, so it goes on to the table, where Escape closes the
        // window.
        QLabel::keyPressEvent(e);
        return;
    }
    e->accept();
}

void SymbolCell::focusInEvent(QFocusEvent* e) {
    QLabel::focusInEvent(e);
    // However the focus came, by click, Tab or arrow, the Tab stop follows it here.
    if (auto* table = qobject_cast<SymbolTable*>(parentWidget()))
        table->setCurrentCell(index_);
    update();
}

void SymbolCell::focusOutEvent(QFocusEvent* e) {
    QLabel::focusOutEvent(e);
    update();
}

void SymbolCell::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    // The keyboard's cell: a dotted black frame inside the border, seen on
    // white and on cyan alike.
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    // In a 25-pixel cell this leaves 3 pixels free on each side; the right and bottom take -4
    // because drawRect with a 1-pixel pen reaches one pixel past the given width and height.
    p.drawRect(rect().adjusted(3, 3, -4, -4));
}

void SymbolCell::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(e);
}

void SymbolCell::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // A click must begin with a left press on this cell and end inside it; dragging off before
        // the release cancels it.
        const bool click = pressed_ && !inDoubleClick_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        inDoubleClick_ = false;
        if (click)
            Q_EMIT clicked(index_);
    }
    QLabel::mouseReleaseEvent(e);
}

void SymbolCell::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        inDoubleClick_ = true;
        Q_EMIT doubleClicked(index_);
    }
}

SymbolTable::SymbolTable(DocumentControl& tb, Services& ui, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tb_(tb), ui_(ui) {
    static const bool accessible = [] {
        QAccessible::installFactory(symbolTableAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("table"));
    setWindowTitle(QStringLiteral("Таблица символов"));
    QFont cellFont = font();
    cellFont.setPointSize(14);
    for (int i = 0; i < kCells; ++i) {
        auto* c = new SymbolCell(i, this);
        c->setObjectName(QStringLiteral("sym%1").arg(i));
        c->setFrameShape(QFrame::Box);
        c->setLineWidth(1);
        c->setAlignment(Qt::AlignCenter);
        c->setFont(cellFont);
        c->setAutoFillBackground(true);
        connect(c, &SymbolCell::clicked, this, &SymbolTable::cellClick);
        connect(c, &SymbolCell::doubleClicked, this, &SymbolTable::cellDblClick);
        connect(c, &SymbolCell::moved, this, &SymbolTable::moveFrom);
        cells_ << c;
    }
    captions_.resize(kCells);
    colors_.resize(kCells);

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Набранные символы"));

    clear_ = new QPushButton(QStringLiteral("Очистить"), this);
    clear_->setObjectName(QStringLiteral("Command3"));
    clipboard_ = new QPushButton(QStringLiteral("В буфер"), this);
    clipboard_->setObjectName(QStringLiteral("Command1"));
    document_ = new QPushButton(QStringLiteral("В документ"), this);
    document_->setObjectName(QStringLiteral("Command2"));
    // Outside a dialog a button takes only Space; Enter on the focused
    // button presses it too, as a keyboard user expects.
    for (QPushButton* b : {clear_, clipboard_, document_})
        b->setAutoDefault(true);
    connect(clear_, &QPushButton::clicked, this, &SymbolTable::clearText);
    connect(clipboard_, &QPushButton::clicked, this, &SymbolTable::toClipboard);
    connect(document_, &QPushButton::clicked, this, &SymbolTable::toDocument);

    layOut();
    load();
}

// The grid and the row below it as drawn in twips, grown where the fonts
// need more: every cell whole, its border included (neighbouring borders
// overlap by one line), the buttons as wide as their captions, and the
// window around all of it.
void SymbolTable::layOut() {
    const int side = px(375);
    const int step = side - 1;
    for (int i = 0; i < kCells; ++i)
        cells_[i]->setGeometry(step * (i % kColumns), step * (i / kColumns), side, side);
    const int gridWidth = step * kColumns + 1;
    const int gridHeight = step * ((kCells + kColumns - 1) / kColumns) + 1;

    const int gap = px(105);
    const int rowTop = gridHeight + gap;
    int rowHeight = qMax(px(285), text_->sizeHint().height());
    for (QPushButton* b : {clear_, clipboard_, document_})
        rowHeight = qMax(rowHeight, b->sizeHint().height());
    // The buttons as wide as their captions need; the text field takes what
    // is left of the grid's width, so the row ends with the grid.
    const std::pair<QPushButton*, int> buttons[] = {
        {clear_, px(975)}, {clipboard_, px(975)}, {document_, px(1095)}};
    int buttonsWidth = 0;
    QList<int> widths;
    for (auto [b, width] : buttons) {
        widths << qMax(width, b->fontMetrics().horizontalAdvance(b->text()) + px(240));
        buttonsWidth += widths.last() + gap;
    }
    text_->setGeometry(0, rowTop, qMax(px(1200), gridWidth - buttonsWidth), rowHeight);
    int x = text_->geometry().right() + 1 + gap;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        buttons[i].first->setGeometry(x, rowTop, widths[i], rowHeight);
        x += widths[i] + gap;
    }
    const int rowWidth = x - gap;
    setFixedSize(std::max({px(5760), gridWidth, rowWidth}),
                 qMax(px(5460), rowTop + rowHeight + px(15) + 1));
}

// A character wider than its cell's inside is drawn smaller, so that it
// stays within the border.
void SymbolTable::fitCharacter(int i) {
    SymbolCell* c = cells_[i];
    QFont f = font();
    f.setPointSize(14);
    const int room = c->width() - 2 * c->frameWidth() - 4;
    const int need = QFontMetrics(f).horizontalAdvance(c->text());
    if (need > room && need > 0)
        f.setPointSizeF(f.pointSizeF() * room / need);
    c->setFont(f);
}

void SymbolTable::load() {
    for (int i = 0; i < kCells; ++i) {
        const int code = i + 32;
        const QChar ch = cp1251::toUnicode(static_cast<unsigned char>(code));
        captions_[i] = ch;
        // The one code the page leaves undefined (152) has nothing to show;
        // its cell stays empty but still collects its character.
        cells_[i]->setText(ch.isPrint() || ch == u' ' ? QString(ch) : QString());
        fitCharacter(i);
        cells_[i]->setToolTip(QStringLiteral("ANSI -%1").arg(code));
        cells_[i]->setAccessibleName(spokenName(code));
        setCellColor(i, kWhite);
    }
    text_->clear();
    setCurrentCell(0);
}

QString SymbolTable::spokenName(int code) {
    // Qt counts the space and the no-break space as printable, so without their cases the name
    // would be a blank; the soft hyphen would be read as "код 173".
    switch (code) {
    case 0x20:
        return QStringLiteral("пробел");
    case 0xA0:
        return QStringLiteral("неразрывный пробел");
    case 0xAD:
        return QStringLiteral("мягкий перенос");
    default:
        break;
    }
    const QChar ch = cp1251::toUnicode(static_cast<unsigned char>(code));
    return ch.isPrint() ? QString(ch) : QStringLiteral("код %1").arg(code);
}

void SymbolTable::setCurrentCell(int i) {
    if (i < 0 || i >= kCells)
        return;
    // Focus follows only if the old cell held it, so a change of current cell does not take the
    // keyboard from the field or a button.
    const bool hadFocus = cells_[current_]->hasFocus();
    cells_[current_]->setFocusPolicy(Qt::ClickFocus);
    // Set before setFocus(), because focusInEvent calls back into this method and must find the
    // new cell already current.
    current_ = i;
    cells_[i]->setFocusPolicy(Qt::StrongFocus);
    if (hadFocus)
        cells_[i]->setFocus(Qt::OtherFocusReason);
}

// An arrow moves the keyboard to the neighbouring cell and marks it, as a
// first click would; Enter or Space on it then collects its character.
void SymbolTable::moveFrom(int i, int rows, int columns) {
    const int row = i / kColumns + rows, column = i % kColumns + columns;
    int to = row * kColumns + column;
    // Right from cell 15 gives 16, the first cell of the next row.
    if (rows == 0) // left and right run on across the ends of the rows
        to = i + columns;
    // Down from cell 220 gives 236 and up from cell 5 gives -11; both are outside the grid, and
    // the keyboard stays where it is.
    if (to < 0 || to >= kCells || (rows != 0 && (column < 0 || column >= kColumns)))
        return;
    // Home in the first column and End in the last ask for a zero move, which must not mark the
    // cell.
    if (to == i)
        return;
    cells_[to]->setFocus(Qt::OtherFocusReason);
    // A click on a cell that is already cyan would collect its character, and an arrow must only
    // mark.
    if (colors_[to] != kCyan)
        cellClick(to);
}

void SymbolTable::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

quint32 SymbolTable::cellColor(int i) const {
    return colors_.at(i);
}

void SymbolTable::setCellColor(int i, quint32 bgr) {
    // Only a change into or out of cyan is announced, so whitening the whole grid reports just the
    // cell that was marked.
    if (QAccessible::isActive() && (colors_[i] == kCyan) != (bgr == kCyan)) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cells_[i], changed);
        QAccessible::updateAccessibility(&event);
    }
    colors_[i] = bgr;
    QPalette p = cells_[i]->palette();
    p.setColor(QPalette::Window, units::fromBgr(bgr));
    p.setColor(QPalette::WindowText, Qt::black);
    cells_[i]->setPalette(p);
}

void SymbolTable::cellClick(int i) {
    if (i < 0 || i >= kCells)
        return;
    // The first click marks a cell; each further click on it collects it.
    if (colors_[i] == kCyan) {
        // For example, cell 33 holds code 65, "A": the first click paints it cyan and each later
        // one adds an "A" to the field.
        text_->setText(text_->text() + captions_[i]);
        return;
    }
    // All cells are whitened before one is painted, which keeps at most one cell marked.
    for (int code = 32; code <= 255; ++code)
        setCellColor(code - 32, kWhite);
    setCellColor(i, kCyan);
}

void SymbolTable::cellDblClick(int i) {
    if (i < 0 || i >= kCells)
        return;
    // The click that comes first in a double click has already acted: on a white cell it only
    // marked, so one character is added in all; on a cyan cell it collected, so two are.
    text_->setText(text_->text() + captions_[i]);
}

QString SymbolTable::collected() const {
    return text_->text();
}

void SymbolTable::clearText() {
    text_->clear();
}

void SymbolTable::toClipboard() {
    ui_.setClipboardText(text_->text());
}

void SymbolTable::toDocument() {
    // The scope is a named object so that it lasts until the text has been put in; an unnamed one
    // would end on this line.
    const CommandScope scope(tb_);
    tb_.setSelText(text_->text());
}

void pastesym(Context& ctx) {
    const QString name = QStringLiteral("table");
    // The cast gives null when no window is found or it is of another class, and a new table is
    // then made.
    auto* table = qobject_cast<SymbolTable*>(ctx.window.ownedWindow(name));
    if (!table) {
        // The constructor runs load() itself, so this branch does not call it.
        table = new SymbolTable(ctx.tb, ctx.ui);
        ctx.window.adoptWindow(name, table);
    } else if (table->isVisible()) {
        // A window still open keeps its collected text, its mark and its place.
        table->raise();
        table->activateWindow();
        return;
    } else {
        // Closed since it was last shown: it opens as new.
        table->load();
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame, title bar included, is what gets centred, and move() on a top-level window
        // takes the frame's corner too.
        QRect frame = table->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        table->move(frame.topLeft());
    }
    table->show();
    table->raise();
    table->activateWindow();
}
