#include "about/form2.h"

#include "about/effects.h"
#include "about/icon.h"
#include "about/links.h"
#include "command/command.h"
#include "platform/services.h"
#include "rtf/units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The layout is given in twips; the widgets take pixels.
int px(int twips) {
    return twips / about::kTwipsPerPixel;
}

QFont boxFont(qreal points) {
    // The box's font is MS Sans Serif where there is one; elsewhere a sans
    // serif of about its width, so that the texts keep to their places.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

// The links are links to a screen reader, pressed as a click presses them;
// the box is a dialog.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<LinkLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            Q_EMIT static_cast<LinkLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* aboutAccessible(const QString&, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object))
        return new LinkAccessible(link);
    if (auto* box = qobject_cast<Form2*>(object))
        return new QAccessibleWidget(box, QAccessible::Dialog);
    return nullptr;
}

// A link label sized to its text at (x, y), moved left where the text, or
// the focus frame drawn around it, would run past the window's right edge:
// it keeps the margin the big label keeps on the left.
void placeLink(QLabel* label, int x, int y, int windowWidth, int margin) {
    label->adjustSize();
    label->move(qMax(0, qMin(x, windowWidth - margin - label->width())), y);
}

} // namespace

ColourLabel::ColourLabel(const QString& text, QWidget* parent, quint32 bgr)
    : QLabel(text, parent), bgr_(bgr) {}

QColor ColourLabel::drawnColorAt(int x) const {
    const int column = mapTo(window(), QPoint(x, 0)).x();
    return about::readableOn(units::fromBgr(bgr_),
                             units::fromBgr(about::gradientColumnColor(backdrop_, column)));
}

// The text (and the focus frame of a link) is drawn in white into a mask,
// which each pixel column then takes the colour of that is readable there.
void ColourLabel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    QImage mask(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setFont(font());
        m.setPen(Qt::white);
        m.drawText(contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
        if (hasFocus()) {
            m.setPen(QPen(Qt::white, 1, Qt::DotLine));
            m.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        m.setCompositionMode(QPainter::CompositionMode_SourceIn);
        for (int x = 0; x < width(); ++x)
            m.fillRect(QRect(x, 0, 1, height()), drawnColorAt(x));
    }
    QPainter p(this);
    p.drawImage(0, 0, mask);
}

LinkLabel::LinkLabel(QWidget* parent) : ColourLabel(QString(), parent, 0xFFFF00) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

// Enter opens the link; the key goes on to the box, whose every key plays
// the colour effect.
void LinkLabel::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        Q_EMIT clicked();
    e->ignore();
}

// The focus frame comes and goes with the colours the box shows: redrawing
// the link is no new painting of the window, which would patch the gradient
// with another colour.
void LinkLabel::focusInEvent(QFocusEvent* e) {
    ColourLabel::focusInEvent(e);
    if (auto* box = qobject_cast<Form2*>(window()))
        box->holdColour();
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent* e) {
    ColourLabel::focusOutEvent(e);
    if (auto* box = qobject_cast<Form2*>(window()))
        box->holdColour();
    update();
}

Form2::Form2(Services& ui, AppState& state, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(ui), state_(state) {
    static const bool accessible = [] {
        QAccessible::installFactory(aboutAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(quilletIcon());
    setFixedSize(px(4980), px(3195));
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, units::fromBgr(0xFF0000));
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 =
        new ColourLabel(QStringLiteral("Автор Quillet - ") + about::authorName(), this, 0xE0E0E0);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(boxFont(13.5));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(px(0), px(240), px(4980), px(360));
    Label1->resize(px(4980), qMax(px(360), Label1->sizeHint().height()));

    Label3 = new ColourLabel(QStringLiteral("Quillet 1.0  текстовый редактор под windows. "), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(boxFont(18));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setWordWrap(true);
    Label3->setGeometry(px(120), px(960), px(3735), px(1935));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(px(4200), px(960), px(720), px(720));
    Image1->setPixmap(quilletIcon().pixmap(Image1->size()));

    // A click's colour effect belongs to the window's background: a click
    // over a label or the picture is theirs and goes no further.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Image1)})
        w->setAttribute(Qt::WA_NoMousePropagation);

    Label4 = new LinkLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setText(about::webAddress());
    Label4->setFont(boxFont(9.75));
    placeLink(Label4, px(3240), px(1920), width(), px(120));
    connect(Label4, &LinkLabel::clicked, this, [this] { helpsite(ui_); });

    Label5 = new LinkLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setText(about::mailAddress());
    Label5->setFont(boxFont(9.75));
    placeLink(Label5, px(3360), px(2160), width(), px(120));
    connect(Label5, &LinkLabel::clicked, this, [this] { helpmail(ui_); });
    // Tab walks the box, the two links and back; it is a key like any other
    // for the colour effect.
    for (LinkLabel* link : {Label4, Label5})
        link->installEventFilter(this);
}

void Form2::holdColour() {
    if (!pendingChannel_ && choice_ != 0)
        pendingChannel_ = choice_;
}

quint32 Form2::label3Color() const {
    return Label3->textColor();
}

void Form2::load(double r) {
    if (about::hiddenMessageDrawNumber(r) != about::kHiddenMessageNumber)
        return;
    ui_.msgBox(QStringLiteral("Поздравляем, вы нашли пасхальное яйцо! Quillet для вас сделала ") +
                   about::authorName() + QStringLiteral("."),
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Пасхальное яйцо"));
}

void Form2::seedGenerator() {
    about::seedFromTimeOfDay(state_.random, clock_());
}

// Key and mouse: a fresh colour at full strength for Label3 and the
// gradient. The repaint is asked for here and drawn in paintEvent.
void Form2::colorEffectFromInput(int seedings) {
    for (int i = 0; i < seedings; ++i)
        seedGenerator();
    choice_ = about::chooseChannel(state_.random);
    Label3->setTextColor(about::fullChannelColor(choice_));
    pendingChannel_ = choice_;
    update();
}

bool Form2::event(QEvent* e) {
    // Qt lets a tool window's keys run the shortcuts of the window it
    // belongs to. Every key pressed here is the box's own: claiming it
    // keeps the main window's shortcuts (cut, paste, the links) from
    // acting while the box is the active window.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            colorEffectFromInput(2);
    }
    return QWidget::event(e);
}

bool Form2::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            colorEffectFromInput(2);
    }
    return QWidget::eventFilter(watched, e);
}

// Every key plays the colour effect; Esc then closes the box, after the
// effect has been drawn.
void Form2::keyPressEvent(QKeyEvent* e) {
    e->accept();
    colorEffectFromInput(2);
    if (e->key() == Qt::Key_Escape) {
        repaint();
        close();
    }
}

void Form2::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    colorEffectFromInput(1);
}

void Form2::paintEvent(QPaintEvent*) {
    int channel = 0;
    if (pendingChannel_) {
        channel = *pendingChannel_;
        pendingChannel_.reset();
    } else {
        // A repaint of its own: Label3 gets the chosen channel at the
        // strength the counter held before this drawing (black only at the
        // very first painting since the program started).
        seedGenerator();
        channel = about::chooseChannel(state_.random);
        choice_ = channel;
        Label3->setTextColor(about::channelColor(channel, about::gradientIntensity(counter_)));
    }
    drawGradient(channel);
}

// One vertical line per twip from x = 0 to 5100, growing from black to the
// full channel; the lines beyond the right edge are clipped.
void Form2::drawGradient(int channel) {
    // The labels paint after the window, over the gradient drawn here.
    for (ColourLabel* label :
         {Label1, Label3, static_cast<ColourLabel*>(Label4), static_cast<ColourLabel*>(Label5)})
        label->setBackdrop(channel);
    QPainter p(this);
    const int bottom = qMax(height(), frameGeometry().height());
    for (int c = 0; c <= about::kGradientLast; ++c) {
        p.setPen(units::fromBgr(about::channelColor(channel, about::gradientIntensity(c))));
        const int x = c / about::kTwipsPerPixel;
        p.drawLine(x, 0, x, bottom);
    }
    counter_ = about::kCounterAfterDrawing;
}
