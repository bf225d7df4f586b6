#pragma once
// The about box: a small blue tool window with the author's name, the
// program's line, its icon and the two link labels, painted over with a
// gradient whose colour changes on every key, mouse click and repaint.
#include <QLabel>
#include <QWidget>

#include <QTime>

#include <functional>
#include <optional>

class Services;
struct AppState;

// A label of the box, drawn over its gradient. Its text is in its own
// colour wherever that stands out from the gradient under it by 4.5:1, and
// elsewhere in the nearest lighter or darker tint that does, so it can be
// read at every step of the colour effects. It keeps the colour itself
// instead of in its palette, because a palette change would repaint the
// window beneath it and so start a new colour effect.
class ColourLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColourLabel(const QString& text, QWidget* parent = nullptr, quint32 bgr = 0);
    // The colour the effects gave the text, 0x00BBGGRR.
    quint32 textColor() const { return bgr_; }
    void setTextColor(quint32 bgr) { bgr_ = bgr; }
    // The channel of the gradient now under the label; the box sets it
    // before its children paint.
    void setBackdrop(int channel) { backdrop_ = channel; }
    // The colour the text is drawn in at column x of the label.
    QColor drawnColorAt(int x) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    quint32 bgr_ = 0;
    int backdrop_ = 0;
};

// A label that opens something when clicked, or with Enter when it has the
// keyboard focus; the pointing-hand cursor tells the user so. Screen
// readers see a link named by its text.
class LinkLabel : public ColourLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The about box.
class Form2 : public QWidget {
    Q_OBJECT
public:
    // The services and the program state outlive the window: the main
    // window owns it, and both live until the program ends.
    Form2(Services& ui, AppState& state, QWidget* parent = nullptr);

    // What happens each time the box is opened: the hidden-message draw,
    // given as the number r in [0, 1) drawn from the program's generator.
    void load(double r);

    // The drawing counter: 0 until the first gradient, 5101 after it. It
    // lives with the window, which is hidden on closing and shown again on
    // the next opening, so it keeps its value until the program ends.
    int counter() const { return counter_; }
    // The last colour choice (1 green, 2 red, 3 blue; 0 before any).
    int colorChoice() const { return choice_; }
    // Label3's text colour, 0x00BBGGRR.
    quint32 label3Color() const;
    // The next painting keeps the colour shown instead of choosing anew.
    void holdColour();
    // The clock the colour effects seed the generator from; tests set one.
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

    ColourLabel* label1() const { return Label1; }
    ColourLabel* label3() const { return Label3; }
    QLabel* image1() const { return Image1; }
    LinkLabel* label4() const { return Label4; }
    LinkLabel* label5() const { return Label5; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void colorEffectFromInput(int seedings);
    void seedGenerator();
    void drawGradient(int channel);

    Services& ui_;
    AppState& state_;
    ColourLabel* Label1;
    ColourLabel* Label3;
    QLabel* Image1;
    LinkLabel* Label4;
    LinkLabel* Label5;
    qint16 counter_ = 0;
    int choice_ = 0;
    // A key or a click has chosen the colour of the next gradient; the
    // repaint it asks for draws in that colour instead of choosing anew.
    std::optional<int> pendingChannel_;
    std::function<QTime()> clock_ = [] { return QTime::currentTime(); };
};
