#pragma once
// The main window: the document, the formatting bar, the status line and
// the menus built from the command table. It wires; commands live in their
// subsystems.
#include "app/recoveryfile.h"
#include "app/settings.h"
#include "command/command.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class QLabel;
class Recovery;
class RecoveryNotice;
class QMenu;
class QAction;
class QKeyEvent;
class FormatBar;
class SpellSupport;
class RecentFiles;
namespace spell {
class Speller;
}

// The main window.
class Form1 : public QMainWindow, public WindowPort {
    Q_OBJECT
public:
    struct StartOptions {
        QString settingsPath;                // empty: no settings file is read or written
        QString documentPath;                // the command-line document, if any
        std::optional<QString> documentText; // or its text, given outright
        bool reportLoadFailure = true;
        // The window is shown right after: a big document goes in behind
        // its first screen, as one opened in a shown window does.
        bool shownNext = false;
        std::shared_ptr<spell::Speller> speller; // empty: the program's own
    };

    // The font the document starts with.
    static inline const QString kDefaultFont = QStringLiteral("Times New Roman");

    explicit Form1(Services& ui, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up: settings, New, the command-line document, fonts, autocode.
    // Returns the result of loading the command-line document.
    IoResult load(const StartOptions& options);

    DocumentControl& tb() { return *tb_; }
    AppState& state() { return state_; }
    Services& services() { return ui_; }
    Context& context() { return ctx_; }
    const QList<Command>& commands() const { return commands_; }
    // A submenu of choices, one of which is taken (radio marks).
    bool isChoiceMenu(const QString& name) const;
    const Command* command(const QString& name) const;
    // Known, with an action, and neither it nor a menu above it disabled.
    bool canRun(const QString& name) const;
    // True once a close has taken effect.
    bool isClosed() const { return closed_; }
    const QString& settingsPath() const { return settingsPath_; }
    Settings currentSettings() const;
    // The document differs from what was last saved (the closing question's
    // test).
    bool unsavedChanges() const;
    QLabel* statusLabel() const { return label1_; }
    // The status line's encoding and line breaks; hidden where they do not fit.
    QLabel* formatLabel() const { return formatLabel_; }
    FormatBar* formatBar() const { return bar_; }
    // The menus are made when the window is first shown, or asked for.
    QMenu* menuFor(const QString& name) const;
    SpellSupport& spell() const { return *spell_; }
    RecentFiles& recentFiles() const { return *recent_; }
    // Opens a file as the list of recent files does: the save question
    // first, then the one way in. True when the file became the document.
    bool openRecentFile(const QString& path);

    // WindowPort
    QWidget* widget() override { return this; }
    QString title() const override { return windowTitle(); }
    void setTitle(const QString& title) override { setWindowTitle(title); }
    bool isMenuEnabled(const QString& name) const override;
    void setMenuEnabled(const QString& name, bool enabled) override;
    bool isChecked(const QString& name) const override;
    void setChecked(const QString& name, bool checked) override;
    QString sizeComboText() const override;
    void setSizeComboText(const QString& text) override;
    QString fontComboText() const override;
    void setFontComboText(const QString& text) override;
    void closeWindow() override;
    QWidget* ownedWindow(const QString& name) const override;
    void adoptWindow(const QString& name, QWidget* window) override;
    bool runCommand(const QString& name) override;
    void documentLeaving() override;
    void documentFiled(const QString& path, bool opened) override;

    // Keeps a recovery copy of the unsaved document in folder. Only the
    // window a person uses does; the headless runner never starts it.
    void enableRecovery(const QString& folder);
    Recovery* recovery() const { return recovery_.get(); }
    const RecoveryNotice* recoveryNotice() const { return recoveryNotice_.get(); }
    // Start-up: asks about each document left by a window that no longer
    // runs, newest first, and restores the first one wanted.
    void offerRecovery();

    // Twips to pixels at the screen's resolution.
    int px(int twips, bool vertical = false) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void setVisible(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<Command> windowCommands();
    void buildMenus();
    // The headless runner, which is never shown, never builds them.
    void ensureMenus() const;
    void applyGeometry();
    void onDrop(const QMimeData* dropped);
    bool accessKeyInAnyLayout(QObject* watched, QKeyEvent* k);
    bool keyboardNavigation(QObject* watched, QKeyEvent* k);
    // A control of the bar used: its command, then the keyboard back in
    // the document.
    void onBarControl(const QString& name);
    // The bar's state buttons show bold, italic ... and alignment at the caret.
    void showCaretState();
    void dropFile(const QString& path);
    bool restoreRecovered(const RecoveryCopy& copy);
    // After a command: a document saved or replaced needs no recovery copy.
    void documentMayHaveMovedOn();
    void toggleStatusLine();
    void toggleToolbar();
    void layOut();
    void refreshStatus(int divisor);
    void fitStatusFont(int windowWidth);
    void showTextFormat();
    void fillFontBox() const;
    int outerWidthTwips() const;
    int outerHeightTwips() const;

    Services& ui_;
    AppState state_;
    std::unique_ptr<DocumentControl> tb_;
    Context ctx_;
    QList<Command> commands_;
    QHash<QString, int> index_;
    bool menusBuilt_ = false;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, bool> disabled_;
    QHash<QString, bool> checked_;
    QHash<QString, QPointer<QWidget>> owned_;
    QWidget* client_ = nullptr;
    FormatBar* bar_ = nullptr;
    SpellSupport* spell_ = nullptr;
    RecentFiles* recent_ = nullptr;
    QLabel* label1_ = nullptr;      // the status line
    QLabel* formatLabel_ = nullptr; // the file's encoding and breaks, at the line's right end
    QMenu* popup_ = nullptr;
    QTimer timer1_; // redraws the status line's clock and sizes
    QString settingsPath_;
    QString startupFile_;           // the file named at start-up, while it is the document
    bool keepSettingsFile_ = false; // it could not be read at start-up
    std::unique_ptr<Recovery> recovery_;
    std::unique_ptr<RecoveryNotice> recoveryNotice_;
    QString recoveryNote_; // on the status line in place of its text
    QString recoveryFolder_;
    quint64 seenGeneration_ = 0;
    int running_ = 0; // commands running, nested ones counted
    bool closed_ = false;
    bool dying_ = false;
    bool inClose_ = false;
    mutable bool fontBoxFilled_ = false;
};
