#pragma once
// The formatting bar above the document: picture buttons and the font name
// and size boxes, each at its place in twips, shown at the screen's real
// resolution. The bar only reports which control was used; the window
// decides what that means.
//
// Every event reaches the one callback given to the bar, with a name:
//   - a button click: the button's control name ("toolsnew", "Command13",
//     ... see controlNames());
//   - a font chosen in Combo3: "Combo3choice";
//   - a size chosen from Combo1's list (mouse, or the keyboard in the
//     list): "Combo1choice";
//   - Enter (either Return or the keypad's Enter) in Combo1's edit field:
//     "Combo1enter". Enter never also counts as a choice.
// These are exactly the names of the commands behind the controls, so the
// window can run the command of the same name.
//
// The buttons take the keyboard focus when clicked, so the document loses
// the focus (and the window records the undo snapshot) before the command
// runs.
#include "command/command.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;

class FormatBar : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& name)>;

    // Each control shows the tooltip and icon of its command among
    // `commands` (a box: of the command of a choice in it).
    FormatBar(const QList<Command>& commands, Callback onControl, QWidget* parent = nullptr);
    ~FormatBar() override;

    // The buttons' control names, left to right.
    static QStringList buttonNames();
    // A control's left edge and width in twips ("Combo1" and "Combo3"
    // included); -1 for an unknown name.
    static int leftOf(const QString& control);
    static int widthOf(const QString& control);
    // The bar's full extent in twips.
    static constexpr int kWidthTwips = 10695;
    static constexpr int kHeightTwips = 315;

    QAbstractButton* button(const QString& name) const;
    QComboBox* sizeBox() const { return combo1_; } // Combo1
    QComboBox* fontBox() const { return combo3_; } // Combo3

    // Combo1's text: what is typed or chosen.
    QString sizeText() const;
    void setSizeText(const QString& text);
    // Combo3's chosen name; setting a name that is not in the list leaves
    // the box showing nothing.
    QString fontText() const;
    void setFontText(const QString& name);
    // Fills Combo3, which keeps its names sorted alphabetically by the
    // locale without regard to letter case.
    void setFontNames(const QStringList& names);

    // The buttons that show the state at the caret, pressed while it holds
    // (bold, italic, underline, strike-through, the three alignments).
    static QStringList stateButtonNames();
    // Shows a state button pressed or not; what a click does is unchanged.
    void setPressed(const QString& name, bool pressed);

    // Places the controls again from their twips at the current resolution
    // (also done when the bar is shown). The size box is made wide enough
    // for four digits, taking the room from the font box.
    void relayout();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void report(const QString& name);

    Callback onControl_;
    QList<QAbstractButton*> buttons_;
    QHash<QString, QString> iconNames_; // button -> icon-theme name
    QComboBox* combo1_ = nullptr;       // the font size box
    QComboBox* combo3_ = nullptr;       // the font name box
};
