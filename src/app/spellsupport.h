#pragma once
// The spelling check in the window: the underlines, the switch in the
// Settings menu, the check command of the Format menu and the words put at
// the top of the context menu.
#include "command/command.h"
#include "spell/underliner.h"

#include <QList>
#include <QPointer>

#include <memory>

class QMenu;
class QAction;

class SpellSupport : public QObject {
    Q_OBJECT
public:
    explicit SpellSupport(Context& ctx, QObject* parent = nullptr);
    ~SpellSupport() override;

    // setprogspell and formatspell.
    QList<Command> commands();
    // A checker other than the program's own (tests use one without
    // dictionaries); takes effect at start().
    void setSpeller(std::shared_ptr<spell::Speller> speller);
    spell::Speller& speller() const { return *speller_; }
    spell::Underliner& underliner() const { return *underliner_; }

    // After the settings are read: the switch is enabled only when a
    // dictionary is installed, and the underlines follow its check mark.
    void start();
    // The switch's menu item says why it is off; called again once the
    // window's menus are made.
    void describeSwitch();
    // Puts the suggestions for the misspelt word at `docPos` at the top of
    // the menu, and takes away those of the last time.
    void preparePopup(QMenu* popup, int docPos);
    // The same for a point in global coordinates over the document.
    void preparePopupAt(QMenu* popup, QPoint global);

    static const QString kSwitch;

private:
    void offer(QMenu* popup, const std::optional<spell::DocWord>& word);
    void addSuggestions(QMenu* popup, const std::optional<spell::DocWord>& word);
    void replace(const spell::DocWord& word, const QString& with);
    void formatspell();

    Context& ctx_;
    std::shared_ptr<spell::Speller> speller_;
    spell::Underliner* underliner_;
    QList<QPointer<QAction>> added_;
};
