#include "app/formatbar.h"
#include "command/ids.h"

#include "app/buttonpictures.h"
#include "app/layout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCollator>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

namespace {

// The two boxes, by their widget names: Combo3 the font name box, Combo1
// the font size box.
constexpr QLatin1StringView kCombo3{"Combo3"};
constexpr QLatin1StringView kCombo1{"Combo1"};

// Where each control stands; what it shows comes from its command.
struct Control {
    QLatin1StringView name;
    int left; // twips
    int width;
};

// Left to right, as the bar stands.
const Control kControls[] = {
    {cmd::toolsnew, 0, 375},      {cmd::toolsopen, 360, 375},  {cmd::ToolsSave, 720, 375},
    {cmd::toolsprint, 1080, 375}, {cmd::toolsundo, 1440, 375}, {cmd::toolsredo, 1800, 375},
    {cmd::toolscut, 2160, 375},   {cmd::toolscopy, 2520, 375}, {cmd::toolspaste, 2880, 375},
    {cmd::toolsfind, 3240, 375},  {kCombo3, 3600, 2055},       {kCombo1, 5640, 735},
    {cmd::Command13, 6360, 375},  {cmd::Command14, 6720, 375}, {cmd::Command15, 7080, 375},
    {cmd::Command20, 7440, 375},  {cmd::Command8, 7800, 375},  {cmd::Command9, 8160, 375},
    {cmd::Command10, 8520, 375},  {cmd::Command4, 8880, 375},  {cmd::Command3, 9240, 375},
    {cmd::toolsAZ, 9600, 375},    {cmd::toolsmark, 9960, 375}, {cmd::Command1, 10320, 375},
};

const Control* findControl(const QString& name) {
    for (const Control& c : kControls)
        if (name == c.name)
            return &c;
    return nullptr;
}

const QStringList kSizes = {
    QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
    QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
    QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("26"), QStringLiteral("32"),
    QStringLiteral("36"), QStringLiteral("40"), QStringLiteral("64"), QStringLiteral("72"),
};

const cmd::Id kStateButtons[] = {cmd::Command13, cmd::Command14, cmd::Command15, cmd::Command20,
                                 cmd::Command8,  cmd::Command9,  cmd::Command10};

// Digits the size box must show whole ("5000"), and the narrowest the font
// box may get when it gives up room for them, in twips.
constexpr int kSizeDigits = 4;
constexpr int kFontBoxMinTwips = 1200;

// The width the size box needs to show four digits whole: the digits, the
// edit field's own margins, and what the style adds around them (frame and
// arrow).
int sizeBoxWidth(QComboBox* box) {
    const QFontMetrics fm(box->lineEdit()->font());
    const QMargins m = box->lineEdit()->textMargins();
    // The edit field keeps a small margin of its own on either side.
    constexpr int kEditMargins = 2 * 2 + 2;
    const QSize text(fm.horizontalAdvance(QString(kSizeDigits, u'0')) + m.left() + m.right() +
                         kEditMargins,
                     fm.height());
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = true;
    opt.frame = true;
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, box).width();
}

// A state button is announced as a button that is pressed or not (a
// toggle button), not as a check box.
class StateButtonAccessible : public QAccessibleWidget {
public:
    explicit StateButtonAccessible(QToolButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        const auto* b = static_cast<QToolButton*>(widget());
        st.checkable = true;
        st.checked = b->isChecked();
        st.pressed = b->isDown();
        return st;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction())
            static_cast<QToolButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* stateButtonAccessible(const QString&, QObject* object) {
    auto* b = qobject_cast<QToolButton*>(object);

    if (b && b->isCheckable() && qobject_cast<FormatBar*>(b->parentWidget()))
        return new StateButtonAccessible(b);
    return nullptr;
}

bool isCombo(const Control& c) {
    return c.name == kCombo1 || c.name == kCombo3;
}

// The command a control takes its tooltip from: a box, that of a choice in it.
QLatin1StringView tipCommand(const Control& c) {
    return c.name == kCombo3 ? cmd::Combo3choice : c.name == kCombo1 ? cmd::Combo1choice : c.name;
}

// The theme's icon where the desktop has one, else our own drawing.
QIcon buttonIcon(const QString& name, const QString& themeName, const QPalette& palette) {
    const QIcon themed = themeName.isEmpty() ? QIcon() : QIcon::fromTheme(themeName);
    return themed.isNull() ? drawnIcon(name, palette) : themed;
}

} // namespace

FormatBar::FormatBar(const QList<Command>& commands, Callback onControl, QWidget* parent)
    : QWidget(parent), onControl_(std::move(onControl)) {
    static const bool accessible = [] {
        QAccessible::installFactory(stateButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    auto barCommand = [&commands](const QString& name) -> const Command* {
        for (const Command& c : commands)
            if (c.parent == kToolbar && c.name == name)
                return &c;
        return nullptr;
    };
    for (const Control& c : kControls) {
        const QString name = QString(c.name);
        const Command* cmd = barCommand(tipCommand(c));
        const QString tip = cmd ? cmd->tooltip : QString();
        if (c.name == kCombo3) {
            combo3_ = new QComboBox(this);
            combo3_->setObjectName(name);
            combo3_->setToolTip(tip);
            combo3_->setEditable(false);
            connect(combo3_, &QComboBox::activated, this,
                    [this](int) { report(cmd::Combo3choice); });
        } else if (c.name == kCombo1) {
            combo1_ = new QComboBox(this);
            combo1_->setObjectName(name);
            combo1_->setToolTip(tip);
            combo1_->setEditable(true);
            // What is typed stays as typed: no completion, and Enter adds
            // nothing to the list.
            combo1_->setCompleter(nullptr);
            combo1_->setInsertPolicy(QComboBox::NoInsert);
            combo1_->addItems(kSizes);
            combo1_->setCurrentIndex(-1);
            combo1_->setEditText(QStringLiteral("12"));
            // Keys from the keyboard reach the box, the focus widget, which
            // hands them to its edit field without passing the edit field's
            // filters; keys sent to the edit field itself come through it.
            combo1_->installEventFilter(this);
            combo1_->lineEdit()->installEventFilter(this);
            // The box on its own takes leaving its edit field with a size of
            // the list typed in as a choice from the list. Only the list
            // chooses; what is typed counts at Enter alone.
            disconnect(combo1_->lineEdit(), &QLineEdit::editingFinished, combo1_, nullptr);
            connect(combo1_, &QComboBox::activated, this,
                    [this](int) { report(cmd::Combo1choice); });
        } else {
            auto* b = new QToolButton(this);
            // A state button is pressed while the state holds at the caret;
            // the window says which, after every change. Made so before
            // anything asks how the button is announced.
            b->setCheckable(stateButtonNames().contains(name));
            b->setObjectName(name);
            b->setToolTip(tip);
            b->setAccessibleName(tip);
            iconNames_.insert(name, cmd ? cmd->icon : QString());
            b->setIcon(buttonIcon(name, iconNames_.value(name), palette()));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            // A click takes the focus from the document.
            b->setFocusPolicy(Qt::StrongFocus);
            connect(b, &QToolButton::clicked, this, [this, name] { report(name); });
            buttons_ << b;
        }
    }
    relayout();
}

FormatBar::~FormatBar() = default;

QStringList FormatBar::buttonNames() {
    QStringList names;
    for (const Control& c : kControls)
        if (!isCombo(c))
            names << QString(c.name);
    return names;
}

QStringList FormatBar::stateButtonNames() {
    QStringList names;
    for (const cmd::Id n : kStateButtons)
        names << QString(n);
    return names;
}

void FormatBar::setPressed(const QString& name, bool pressed) {
    if (QAbstractButton* b = button(name); b && b->isCheckable())
        b->setChecked(pressed);
}

int FormatBar::leftOf(const QString& control) {
    const Control* c = findControl(control);
    return c ? c->left : -1;
}

int FormatBar::widthOf(const QString& control) {
    const Control* c = findControl(control);
    return c ? c->width : -1;
}

QAbstractButton* FormatBar::button(const QString& name) const {
    for (QAbstractButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QString FormatBar::sizeText() const {
    return combo1_->currentText();
}

void FormatBar::setSizeText(const QString& text) {
    combo1_->setEditText(text);
}

QString FormatBar::fontText() const {
    return combo3_->currentText();
}

void FormatBar::setFontText(const QString& name) {
    combo3_->setCurrentIndex(combo3_->findText(name, Qt::MatchFixedString));
}

void FormatBar::setFontNames(const QStringList& names) {
    QStringList sorted = names;
    sorted.removeDuplicates();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The C locale collates by code point whatever the case setting, so
    // there the case-folded names are compared.
    const bool byFolding = collator.locale().language() == QLocale::C;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
        return byFolding ? a.toCaseFolded() < b.toCaseFolded() : collator.compare(a, b) < 0;
    });
    const QString current = combo3_->currentText();
    combo3_->clear();
    combo3_->addItems(sorted);
    setFontText(current);
}

void FormatBar::relayout() {
    const double dx = logicalDpiX(), dy = logicalDpiY();
    const int h = layout::twipsToPixels(kHeightTwips, dy);
    // The size box's twips hold two digits at the classic dialog font; at
    // today's fonts and scales it grows to the left, into the font box,
    // which keeps its left edge.
    const Control* size = findControl(kCombo1);
    const int sizeGrowth =
        std::clamp(sizeBoxWidth(combo1_) - layout::twipsToPixels(size->width, dx), 0,
                   layout::twipsToPixels(widthOf(kCombo3) - kFontBoxMinTwips, dx));
    for (const Control& c : kControls) {
        QWidget* w = findChild<QWidget*>(QString(c.name), Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        QRect place(layout::twipsToPixels(c.left, dx), 0, layout::twipsToPixels(c.width, dx), h);
        if (w == combo1_)
            place.setLeft(place.left() - sizeGrowth);
        else if (w == combo3_)
            place.setRight(place.right() - sizeGrowth);
        w->setGeometry(place);
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            const int side = qMax(8, qMin(b->width(), b->height()) - 6);
            b->setIconSize(QSize(side, side));
        }
    }
    updateGeometry();
}

QSize FormatBar::sizeHint() const {
    return QSize(layout::twipsToPixels(kWidthTwips, logicalDpiX()),
                 layout::twipsToPixels(kHeightTwips, logicalDpiY()));
}

bool FormatBar::eventFilter(QObject* watched, QEvent* e) {
    if (combo1_ && (watched == combo1_ || watched == combo1_->lineEdit()) &&
        e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            report(cmd::Combo1enter);
            return true; // not also a choice from the list
        }
    }
    return QWidget::eventFilter(watched, e);
}

// A new palette (the desktop's theme changed) draws the pictures anew in
// its colours.
void FormatBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::PaletteChange && e->type() != QEvent::StyleChange)
        return;
    for (QAbstractButton* b : buttons_)
        b->setIcon(buttonIcon(b->objectName(), iconNames_.value(b->objectName()), palette()));
}

void FormatBar::showEvent(QShowEvent* e) {
    relayout();
    QWidget::showEvent(e);
}

void FormatBar::report(const QString& name) {
    if (onControl_)
        onControl_(name);
}
