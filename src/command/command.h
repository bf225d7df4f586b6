#pragma once
// What a command gets to work with, and the record of one menu item.
// Subsystems list their commands as Command records (see app/commandtable);
// the window builds its menus from them and the headless runner finds
// commands by name in the same list.
#include "document/documentcontrol.h"
#include "platform/random.h"
#include "platform/services.h"
#include "text/textdigest.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Program state that lives from start-up to the end.
struct AppState {
    bool htmlMode = false;
    double euroRate = 0;   // local money for one euro
    double dollarRate = 0; // local money for one dollar
    QString calcPath;
    // The text as it was when last saved: its digest, not a copy.
    TextDigest savedText;
    // A document whose file holds formatting (it was last saved or opened
    // as RTF) is changed by a change of formatting too; savedRtf is the
    // document as last saved as RTF, empty when it never was.
    bool formattedFile = false;
    QByteArray savedRtf;
    // The file the document was last opened from or saved to; empty for a
    // new document.
    QString documentPath;
    // What the file the document was opened from holds that a save would
    // not keep (pictures, tables, comments, ...), in words for the question
    // before writing over it; empty when nothing would be lost.
    QStringList notKept;
    // Counts the times the document was saved or replaced (New, Open, a
    // dropped file): what was kept of it before, such as a recovery copy,
    // is out of date once it moves on.
    quint64 documentGeneration = 0;
    Random random;
    // The hidden picture box: the outer size in twips of the last picture
    // measured for the HTML picture tag (its size before any picture).
    int pictureWidth = 152;
    int pictureHeight = 14;
};

// What commands may ask of the main window, and nothing more.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual QWidget* widget() = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // Menus and items by name ("htm", "formatfichi", "setprogexit", ...).
    virtual bool isMenuEnabled(const QString& name) const = 0;
    virtual void setMenuEnabled(const QString& name, bool enabled) = 0;
    virtual bool isChecked(const QString& name) const = 0;
    virtual void setChecked(const QString& name, bool checked) = 0;
    // The font size combo box (Combo1) and the font name combo box (Combo3).
    virtual QString sizeComboText() const = 0;
    virtual void setSizeComboText(const QString& text) = 0;
    virtual QString fontComboText() const = 0;
    virtual void setFontComboText(const QString& text) = 0;
    // Closes the main window through the closing sequence.
    virtual void closeWindow() = 0;
    // A modeless window of the program, looked up by name; the main window
    // closes every adopted window when it closes.
    virtual QWidget* ownedWindow(const QString& name) const = 0;
    virtual void adoptWindow(const QString& name, QWidget* window) = 0;
    // Runs another menu item by name, as if chosen (false if unknown).
    virtual bool runCommand(const QString& name) = 0;
    // The document is about to be replaced by another (New, Open): the
    // window may note where the user was in it.
    virtual void documentLeaving() {}
    // The document was read from (opened) or written to (saved) the file at
    // path; after an open, the window may put the caret back where the user
    // left that file.
    virtual void documentFiled(const QString& /*path*/, bool /*opened*/) {}
};

struct Context {
    DocumentControl& tb;
    Services& ui;
    AppState& state;
    WindowPort& window;
};

using Handler = std::function<void(Context&)>;

struct Command {
    QString name;    // the menu item's name, e.g. "formatregup"
    QString parent;  // the menu or submenu it stands in, e.g. "formatreg"
    QString caption; // exactly as shown
    QKeySequence shortcut = {};
    Handler run = {}; // empty for a submenu
    bool submenu = false;
    bool checkable = false;
    bool checked = false; // initial check mark
    QString tooltip = {}; // for bar buttons
    QString icon = {};    // icon-theme name for bar buttons
};

// Commands whose parent is "toolbar" stand for the formatting bar's
// controls: never put in a menu, but run by name like any other.
inline const QString kToolbar = QStringLiteral("toolbar");

// Convenience for the lists of commands.
inline Command item(QString name, QString parent, QString caption, Handler run,
                    const QKeySequence& shortcut = {}) {
    return Command{std::move(name),
                   std::move(parent),
                   std::move(caption),
                   shortcut,
                   std::move(run),
                   false,
                   false,
                   false,
                   {},
                   {}};
}
// A control of the formatting bar: its tooltip is its caption, `icon` the
// icon-theme name of its picture (empty for the boxes).
inline Command barItem(QString name, const QString& tooltip, QString icon, Handler run) {
    Command c = item(std::move(name), kToolbar, tooltip, std::move(run));
    c.tooltip = tooltip;
    c.icon = std::move(icon);
    return c;
}
inline Command submenu(QString name, QString parent, QString caption) {
    return Command{
        std::move(name), std::move(parent), std::move(caption), {}, {}, true, false, false, {}, {}};
}

// Holds the document's edit block while one command runs: the layout is
// brought up to date once at the end and the command undoes as one step.
// Scopes nest; only the outermost one opens and closes the block.
class CommandScope {
public:
    explicit CommandScope(DocumentControl& tb);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    DocumentControl& tb_;
};
