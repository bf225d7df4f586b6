#include "inserts/symboltable.h"

#include "command/command.h"
#include "platform/cp1251.h"
#include "platform/documentcontrol.h"
#include "platform/services.h"
#include "platform/units.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {
// The layout is kept in twips, as the window was drawn; 15 twips to a pixel.
int px(int twips) {
    return twips / 15;
}
QRect twipsRect(int x, int y, int w, int h) {
    return QRect(px(x), px(y), px(w), px(h));
}
} // namespace

SymbolCell::SymbolCell(int index, QWidget* parent) : QLabel(parent), index_(index) {}

void SymbolCell::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(e);
}

void SymbolCell::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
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
    setObjectName(QStringLiteral("table"));
    setWindowTitle(QStringLiteral("Таблица символов"));
    setFixedSize(px(5760), px(5460));

    QFont cellFont = font();
    cellFont.setPointSize(14);
    for (int i = 0; i < kCells; ++i) {
        auto* c = new SymbolCell(i, this);
        c->setObjectName(QStringLiteral("sym%1").arg(i));
        // Neighbouring borders overlap: cells of 375 twips every 360.
        c->setGeometry(twipsRect(360 * (i % 16), 360 * (i / 16), 375, 375));
        c->setFrameShape(QFrame::Box);
        c->setLineWidth(1);
        c->setAlignment(Qt::AlignCenter);
        c->setFont(cellFont);
        c->setAutoFillBackground(true);
        connect(c, &SymbolCell::clicked, this, &SymbolTable::cellClick);
        connect(c, &SymbolCell::doubleClicked, this, &SymbolTable::cellDblClick);
        cells_ << c;
    }
    captions_.resize(kCells);
    colors_.resize(kCells);

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text"));
    text_->setReadOnly(true);
    text_->setGeometry(twipsRect(0, 5160, 2295, 285));

    clear_ = new QPushButton(QStringLiteral("Очистить"), this);
    clear_->setObjectName(QStringLiteral("Command3"));
    clear_->setGeometry(twipsRect(2400, 5160, 975, 255));
    clipboard_ = new QPushButton(QStringLiteral("В буфер"), this);
    clipboard_->setObjectName(QStringLiteral("Command1"));
    clipboard_->setGeometry(twipsRect(3480, 5160, 975, 255));
    document_ = new QPushButton(QStringLiteral("В документ"), this);
    document_->setObjectName(QStringLiteral("Command2"));
    document_->setGeometry(twipsRect(4560, 5160, 1095, 255));
    // Outside a dialog a button takes only Space; Enter on the focused
    // button presses it too, as a keyboard user expects.
    for (QPushButton* b : {clear_, clipboard_, document_})
        b->setAutoDefault(true);
    connect(clear_, &QPushButton::clicked, this, &SymbolTable::clearText);
    connect(clipboard_, &QPushButton::clicked, this, &SymbolTable::toClipboard);
    connect(document_, &QPushButton::clicked, this, &SymbolTable::toDocument);

    load();
}

void SymbolTable::load() {
    for (int i = 0; i < kCells; ++i) {
        const int code = i + 32;
        const QChar ch = cp1251::toUnicode(static_cast<unsigned char>(code));
        captions_[i] = ch;
        // The one code the page leaves undefined (152) has nothing to show;
        // its cell stays empty but still collects its character.
        cells_[i]->setText(ch.isPrint() || ch == u' ' ? QString(ch) : QString());
        cells_[i]->setToolTip(QStringLiteral("ANSI -%1").arg(code));
        setCellColor(i, kWhite);
    }
    text_->clear();
}

quint32 SymbolTable::cellColor(int i) const {
    return colors_.at(i);
}

void SymbolTable::setCellColor(int i, quint32 bgr) {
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
        text_->setText(text_->text() + captions_[i]);
        return;
    }
    for (int code = 32; code <= 255; ++code)
        setCellColor(code - 32, kWhite);
    setCellColor(i, kCyan);
}

void SymbolTable::cellDblClick(int i) {
    if (i < 0 || i >= kCells)
        return;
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
    const CommandScope scope(tb_);
    tb_.setSelText(text_->text());
}

void pastesym(Context& ctx) {
    const QString name = QStringLiteral("table");
    auto* table = qobject_cast<SymbolTable*>(ctx.window.ownedWindow(name));
    if (!table) {
        table = new SymbolTable(ctx.tb, ctx.ui);
        ctx.window.adoptWindow(name, table);
    } else if (table->isVisible()) {
        table->raise();
        table->activateWindow();
        return;
    } else {
        // Closed since it was last shown: it opens as new.
        table->load();
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = table->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        table->move(frame.topLeft());
    }
    table->show();
    table->raise();
    table->activateWindow();
}
