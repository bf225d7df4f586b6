#include "app/form1.h"
#include "command/ids.h"

#include "app/accesskeys.h"
#include "app/commandtable.h"
#include "app/formatbar.h"
#include "app/layout.h"
#include "app/recentfiles.h"
#include "app/recovery.h"
#include "app/recoverynotice.h"
#include "app/screenfit.h"
#include "app/spellsupport.h"
#include "app/statusline.h"
#include "app/zoom.h"
#include "documents/newformat.h"
#include "documents/open.h"
#include "documents/savequestion.h"
#include "platform/busycursor.h"
#include "platform/numtest.h"
#include "rtf/rtf.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// The text of dropped rich text (RTF or HTML), or a null string.
QString droppedRichText(const QMimeData* data) {
    for (const QString& type : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (!data->hasFormat(type))
            continue;
        QTextDocument doc;
        QTextCursor c(&doc);
        if (rtf::read(QByteArrayView(data->data(type)), c).ok)
            return DocumentControl::plainTextOf(doc);
    }
    if (data->hasHtml())
        return QTextDocumentFragment::fromHtml(data->html()).toPlainText();
    return {};
}

// Room left around a window that must fit its screen, for the frame the
// window manager adds.
const QSize kFrameAllowance(16, 48);
} // namespace

Form1::Form1(Services& ui, QWidget* parent)
    : QMainWindow(parent), ui_(ui),
      tb_(std::make_unique<DocumentControl>()), ctx_{*tb_, ui_, state_, *this} {
    setWindowTitle(QStringLiteral("Quillet"));
    ui_.setParentWidget(this);
    spell_ = new SpellSupport(ctx_, this);
    auto* zoomer = new ZoomControl(*tb_, this);
    recent_ = new RecentFiles(
        ctx_, [this](const QString& path) { return openRecentFile(path); }, this);
    commands_ = buildCommandTable(windowCommands() + spell_->commands() + zoomer->commands() +
                                  recent_->commands());
    for (int i = 0; i < commands_.size(); ++i)
        index_.insert(commands_[i].name, i);
    for (const Command& c : commands_)
        if (c.checkable)
            checked_.insert(c.name, c.checked);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The window's own area is light grey; the menu bar keeps the desktop's
    // colours, so that its disabled menus stay readable.
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    // The text written straight on that grey (the status line) goes with
    // it, whatever colours the desktop's theme has.
    pal.setColor(QPalette::WindowText, Qt::black);
    client_->setPalette(pal);
    client_->setAutoFillBackground(true);

    bar_ = new FormatBar(
        commands_, [this](const QString& name) { onBarControl(name); }, client_);
    tb_->widget()->setParent(client_);
    // With the bar's row given to the document, the bar stays on top of it.
    bar_->raise();
    label1_ = new StatusLine(client_);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    // Screen readers announce the controls by these names, not by their
    // values alone.
    tb_->widget()->setAccessibleName(QStringLiteral("Документ"));
    // On this desktop a combo box is announced by its value and named by
    // the label that stands for it; the bar's boxes have no label on
    // screen, so each gets one that is never shown.
    for (auto [box, name] : {std::pair(bar_->fontBox(), QStringLiteral("Шрифт")),
                             std::pair(bar_->sizeBox(), QStringLiteral("Размер шрифта"))}) {
        box->setAccessibleName(name);
        if (QLineEdit* edit = box->lineEdit())
            edit->setAccessibleName(name);
        auto* label = new QLabel(name, bar_);
        label->setBuddy(box);
        label->hide();
    }
    formatLabel_ = new QLabel(label1_);
    formatLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formatLabel_->setAttribute(Qt::WA_TranslucentBackground);

    DocumentEdit* edit = tb_->widget();
    QList<QKeySequence> keys;
    for (const Command& c : commands_)
        if (!c.shortcut.isEmpty())
            keys << c.shortcut;
    edit->setReservedShortcuts(keys);
    tb_->setGeometryListener([this] { applyGeometry(); });
    connect(edit, &DocumentEdit::keyReleased, this, [this](int key, Qt::KeyboardModifiers mods) {
        // Ctrl+B and Ctrl+U, with no other modifier, run bold and underline.
        if ((mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) !=
            Qt::ControlModifier)
            return;
        if (key == Qt::Key_B)
            runCommand(cmd::Command13);
        else if (key == Qt::Key_U)
            runCommand(cmd::Command15);
    });
    const auto showPopup = [this](QPoint at) {
        ensureMenus();
        if (!popup_)
            return;
        spell_->preparePopupAt(popup_, at);
        popup_->popup(at);
    };
    connect(edit, &DocumentEdit::rightButtonReleased, this, showPopup);
    connect(edit, &DocumentEdit::menuKeyPressed, this, showPopup);
    connect(edit, &DocumentEdit::focusLost, this, [this] {
        if (!closed_)
            runCommand(cmd::recordundo);
    });
    connect(edit, &DocumentEdit::dataDropped, this, [this](const QMimeData* d) { onDrop(d); });
    connect(tb_.get(), &DocumentControl::textFormatChanged, this, [this] { showTextFormat(); });
    connect(tb_.get(), &DocumentControl::zoomChanged, this, [this] { showTextFormat(); });
    showTextFormat();
    // The bar's state buttons follow the caret.
    connect(edit, &QTextEdit::cursorPositionChanged, this, [this] { showCaretState(); });
    connect(edit, &QTextEdit::currentCharFormatChanged, this, [this] { showCaretState(); });

    qApp->installEventFilter(this);
    connect(&timer1_, &QTimer::timeout, this, [this] { refreshStatus(layout::kTimerGapDivisor); });
    timer1_.start(layout::kTimerIntervalMs);

    QSize start(px(layout::kWindowWidth), px(layout::kWindowHeight, true));
    if (QScreen* s = screen()) {
        // A small or magnified screen gets a window that fits it.
        const QRect room = s->availableGeometry();
        start = start.boundedTo(room.size() - kFrameAllowance);
        resize(start);
        move(room.center() - rect().center());
    } else {
        resize(start);
    }
    layOut();
    // The window opens with the keyboard in the document. Left to itself
    // the focus would go to the bar's first button, where a blank or Enter
    // runs New and empties the document just loaded.
    tb_->widget()->setFocus();
}

Form1::~Form1() {
    // Tearing the window down moves the focus and may stir the bar; nothing
    // may react to that.
    dying_ = true;
    recovery_.reset();
    recoveryNotice_.reset();
    tb_->widget()->disconnect(this);
    timer1_.stop();
    qApp->removeEventFilter(this);
    for (auto& w : owned_)
        delete w.data();
    tb_->setGeometryListener({});
}

int Form1::px(int twips, bool vertical) const {
    const double dpi = vertical ? logicalDpiY() : logicalDpiX();
    return int(std::lround(twips * dpi / 1440.0));
}

// --- the window's own commands ------------------------------------------------

QList<Command> Form1::windowCommands() {
    auto checkable = [](Command c, bool on) {
        c.checkable = true;
        c.checked = on;
        return c;
    };
    QList<Command> list = {
        item(QStringLiteral("mnufileexit"), QStringLiteral("mnufile"), QStringLiteral("Выход"),
             [](Context& c) { c.window.closeWindow(); }),
        item(QStringLiteral("ViewColorBack"), QStringLiteral("view"), QStringLiteral("Цвет фона"),
             [](Context& c) {
                 c.ui.cd().flags = 1;
                 // The dialog starts on the page's colour; Cancel keeps the
                 // background as it is.
                 c.ui.cd().color = c.tb.backColor();
                 if (c.ui.showColor())
                     c.tb.setBackColor(c.ui.cd().color);
             }),
        checkable(item(cmd::vievbar, QStringLiteral("view"), QStringLiteral("Строка состояния"),
                       [this](Context&) { toggleStatusLine(); }),
                  true),
        checkable(item(cmd::viewtools, QStringLiteral("view"),
                       QStringLiteral("Панель форматирования"),
                       [this](Context&) { toggleToolbar(); }),
                  true),
        submenu(cmd::popup, QString(), QStringLiteral("Контексное меню")),
        item(QStringLiteral("popupcut"), cmd::popup, QStringLiteral("Вырезать"),
             [](Context& c) { c.window.runCommand(cmd::editcut); }),
        item(QStringLiteral("popupcopy"), cmd::popup, QStringLiteral("Копировать"),
             [](Context& c) { c.window.runCommand(cmd::editcopy); }),
        item(QStringLiteral("popuppaste"), cmd::popup, QStringLiteral("Вставить"),
             [](Context& c) { c.window.runCommand(cmd::editpaste); }),
    };
    return list;
}

// --- menus ----------------------------------------------------------------------

void Form1::ensureMenus() const {
    if (menusBuilt_)
        return;
    auto* self = const_cast<Form1*>(this);
    self->menusBuilt_ = true;
    self->buildMenus();
    spell_->describeSwitch();
    recent_->attach(self->menus_.value(cmd::mnufilerecent));
}

QMenu* Form1::menuFor(const QString& name) const {
    ensureMenus();
    return menus_.value(name);
}

void Form1::setVisible(bool visible) {
    // Made before the window first shows, so that it comes up whole.
    if (visible)
        ensureMenus();
    QMainWindow::setVisible(visible);
}

void Form1::buildMenus() {
    // A menu shows only when something below it can be chosen.
    std::function<bool(const QString&)> hasItems = [&](const QString& parent) {
        for (const Command& c : commands_)
            if (c.parent == parent && (c.submenu ? hasItems(c.name) : bool(c.run)))
                return true;
        return false;
    };
    // The entries of one menu, with their texts: the captions with their
    // access keys, chosen over the whole menu at once.
    auto entries = [&](const QString& parent, bool submenusOnly) {
        QList<const Command*> list;
        for (const Command& c : commands_)
            if (c.parent == parent && (c.submenu ? hasItems(c.name) : !submenusOnly && c.run))
                list << &c;
        QStringList captions;
        for (const Command* c : list)
            captions << c->caption;
        return std::pair(list, accessKeyTexts(captions));
    };
    std::function<void(QMenu*, const QString&)> fill = [&](QMenu* menu, const QString& parent) {
        const auto [list, texts] = entries(parent, false);
        // A submenu of choices shows them as one of many, with radio marks.
        QActionGroup* group = nullptr;
        if (isChoiceMenu(parent)) {
            group = new QActionGroup(menu);
            group->setExclusive(true);
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            const Command& c = *list[i];
            if (c.submenu) {
                QMenu* sub = menu->addMenu(texts[i]);
                sub->setObjectName(c.name);
                sub->setEnabled(isMenuEnabled(c.name));
                sub->menuAction()->setEnabled(isMenuEnabled(c.name));
                menus_.insert(c.name, sub);
                fill(sub, c.name);
            } else {
                QAction* a = menu->addAction(texts[i]);
                a->setObjectName(c.name);
                a->setShortcut(c.shortcut);
                a->setCheckable(c.checkable);
                a->setChecked(isChecked(c.name));
                a->setEnabled(isMenuEnabled(c.name));
                if (group)
                    group->addAction(a);
                const QString name = c.name;
                connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
                actions_.insert(c.name, a);
            }
        }
    };
    const auto [bar, barTexts] = entries(kMenuBar, true);
    for (qsizetype i = 0; i < bar.size(); ++i) {
        QMenu* m = menuBar()->addMenu(barTexts[i]);
        m->setObjectName(bar[i]->name);
        m->setEnabled(isMenuEnabled(bar[i]->name));
        m->menuAction()->setEnabled(isMenuEnabled(bar[i]->name));
        menus_.insert(bar[i]->name, m);
        fill(m, bar[i]->name);
    }
    if (hasItems(cmd::popup)) {
        popup_ = new QMenu(this);
        popup_->setObjectName(cmd::popup);
        menus_.insert(cmd::popup, popup_);
        fill(popup_, cmd::popup);
    }
}

// A submenu (not a menu of the menu bar) whose every item has a check mark
// holds choices of which one is taken: an encoding, a kind of line break.
// The rule holds for any number of items.
bool Form1::isChoiceMenu(const QString& name) const {
    const Command* menu = command(name);
    if (!menu || !menu->submenu || menu->parent == kMenuBar || menu->parent.isEmpty())
        return false;
    bool any = false;
    for (const Command& c : commands_)
        if (c.parent == name && !c.submenu && c.run) {
            if (!c.checkable)
                return false;
            any = true;
        }
    return any;
}

const Command* Form1::command(const QString& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &commands_[*it];
}

bool Form1::canRun(const QString& name) const {
    const Command* c = command(name);
    if (!c || !c->run)
        return false;
    for (const Command* p = c; p; p = command(p->parent))
        if (!isMenuEnabled(p->name))
            return false;
    return true;
}

bool Form1::runCommand(const QString& name) {
    if (dying_)
        return false;
    const Command* c = command(name);
    if (!c || !c->run)
        return false;
    // Commands work on the whole text: one that comes while a big text is
    // still going in waits for the rest.
    tb_->finishLoading();
    if (c->checkable && isChoiceMenu(c->parent)) {
        // Taking a choice drops the others; taking it again keeps it.
        for (const Command& other : commands_)
            if (other.parent == c->parent && other.checkable)
                setChecked(other.name, other.name == name);
    } else if (c->checkable) {
        setChecked(name, !isChecked(name));
    }
    const Handler run = c->run;
    bool outOfMemory = false;
    {
        // Counted, so that the recovery copy waits for the command's end.
        struct Running {
            int& count;
            explicit Running(int& c) : count(c) { ++count; }
            ~Running() { --count; }
            Running(const Running&) = delete;
            Running& operator=(const Running&) = delete;
        } running(running_);
        const CommandScope scope(*tb_);
        // A command over the whole document (paste, replace all, sorting,
        // a text tool) builds its result before the document takes it; when
        // memory runs out on the way, the document is left as it was.
        try {
            run(ctx_);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (outOfMemory)
        ui_.msgBox(QStringLiteral("Недостаточно памяти, чтобы выполнить команду. "
                                  "Документ оставлен как был."),
                   MsgButtons::Ok, MsgIcon::Critical);
    if (!dying_ && !closed_)
        showCaretState();
    if (running_ == 0)
        documentMayHaveMovedOn();
    return true;
}

void Form1::onBarControl(const QString& name) {
    runCommand(name);
    if (dying_ || closed_)
        return;
    // The bar has done its work: the keyboard is back in the text. A size
    // the box could not take stays there to be put right.
    if (name.startsWith(QLatin1String("Combo1")) && !parseNumber(bar_->sizeText().trimmed()))
        return;
    tb_->widget()->setFocus(Qt::OtherFocusReason);
}

void Form1::showCaretState() {
    const DocumentEdit* edit = tb_->widget();
    const QTextCharFormat f = edit->currentCharFormat();
    bar_->setPressed(cmd::Command13, f.fontWeight() >= QFont::DemiBold);
    bar_->setPressed(cmd::Command14, f.fontItalic());
    bar_->setPressed(cmd::Command15, f.fontUnderline());
    bar_->setPressed(cmd::Command20, f.fontStrikeOut());
    // Read as the control reads it: centred, right, or else left.
    const Qt::Alignment a = edit->textCursor().blockFormat().alignment();
    const bool centred = a & Qt::AlignHCenter;
    const bool right = !centred && (a & (Qt::AlignRight | Qt::AlignTrailing));
    bar_->setPressed(cmd::Command8, !centred && !right);
    bar_->setPressed(cmd::Command9, centred);
    bar_->setPressed(cmd::Command10, right);
}

bool Form1::isMenuEnabled(const QString& name) const {
    return !disabled_.value(name, false);
}

void Form1::setMenuEnabled(const QString& name, bool enabled) {
    disabled_.insert(name, !enabled);
    if (QMenu* m = menus_.value(name)) {
        m->setEnabled(enabled);
        m->menuAction()->setEnabled(enabled);
    }
    if (QAction* a = actions_.value(name))
        a->setEnabled(enabled);
}

bool Form1::isChecked(const QString& name) const {
    return checked_.value(name, false);
}

void Form1::setChecked(const QString& name, bool on) {
    checked_.insert(name, on);
    if (QAction* a = actions_.value(name))
        a->setChecked(on);
}

QString Form1::sizeComboText() const {
    return bar_->sizeText();
}
void Form1::setSizeComboText(const QString& text) {
    bar_->setSizeText(text);
}
QString Form1::fontComboText() const {
    fillFontBox();
    return bar_->fontText();
}
void Form1::setFontComboText(const QString& text) {
    fillFontBox();
    bar_->setFontText(text);
}

QWidget* Form1::ownedWindow(const QString& name) const {
    return owned_.value(name).data();
}

void Form1::adoptWindow(const QString& name, QWidget* window) {
    if (QWidget* old = owned_.value(name).data(); old && old != window)
        old->deleteLater();
    owned_.insert(name, window);
}

// --- start-up and closing ---------------------------------------------------------

IoResult Form1::load(const StartOptions& o) {
    settingsPath_ = o.settingsPath;
    if (!settingsPath_.isEmpty()) {
        const SettingsLoad loaded = loadSettings(settingsPath_);
        // A file that is there but cannot be read is the user's: say so
        // once, work with the defaults, and never write over it.
        if (!loaded.error.isEmpty()) {
            ui_.msgBox(QStringLiteral("Не удалось прочитать файл настроек «%1»: %2")
                           .arg(settingsPath_, loaded.error),
                       MsgButtons::Ok, MsgIcon::Critical);
            keepSettingsFile_ = true;
        }
        const Settings& s = loaded.settings;
        tb_->setBackColor(s.backColor);
        state_.euroRate = s.euroRate;
        state_.dollarRate = s.dollarRate;
        setChecked(cmd::setprogexit, s.exitOnEsc);
        setChecked(cmd::setprogDOS2WIN, s.dosToWin);
        setChecked(cmd::settingbit, s.joinVSK);
        state_.calcPath = s.calcPath;
        setChecked(SpellSupport::kSwitch, s.spellCheck);
        tb_->setZoom(zoom::clamped(s.zoom));
        recent_->setList(s.recentFiles);
        showNewDocumentFormat(*this, s.newDocument);
    }
    if (o.speller)
        spell_->setSpeller(o.speller);
    spell_->start();
    // The default font is the document's before any file comes in, so that
    // a file opened at start-up is, untouched, what its file holds.
    tb_->setFontName(kDefaultFont);
    runCommand(cmd::mnufilenew);

    IoResult loaded;
    QString path = o.documentPath;
    if (path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    startupFile_.clear();
    if (o.documentText) {
        const CommandScope scope(*tb_);
        tb_->setText(*o.documentText);
    } else if (!path.isEmpty()) {
        OpenOptions open;
        open.reportFailure = o.reportLoadFailure;
        tb_->setLoadBehind(o.shownNext);
        loaded = openDocument(ctx_, path, OpenOrigin::StartUp, open);
        tb_->setLoadBehind(false);
        if (loaded)
            startupFile_ = path;
    }

    // The start-up document is what its file holds: nothing to recover yet.
    documentMayHaveMovedOn();

    // Listing the installed fonts is slow; the box is filled when it is
    // first shown or asked for (a window that is never shown, as the
    // headless runner's, seldom needs it).
    fontBoxFilled_ = false;
    if (isVisible())
        fillFontBox();

    if (isChecked(cmd::setprogDOS2WIN))
        runCommand(cmd::autocode);
    return loaded;
}

Settings Form1::currentSettings() const {
    Settings s;
    s.backColor = tb_->backColor();
    s.euroRate = state_.euroRate;
    s.dollarRate = state_.dollarRate;
    s.exitOnEsc = isChecked(cmd::setprogexit);
    s.dosToWin = isChecked(cmd::setprogDOS2WIN);
    s.joinVSK = isChecked(cmd::settingbit);
    s.calcPath = state_.calcPath;
    s.spellCheck = isChecked(SpellSupport::kSwitch);
    s.zoom = tb_->zoom();
    s.recentFiles = recent_->list();
    s.newDocument = newDocumentFormat(*this);
    return s;
}

void Form1::closeWindow() {
    close();
}

void Form1::closeEvent(QCloseEvent* e) {
    if (inClose_) {
        e->ignore();
        return;
    }
    inClose_ = true;
    bool stay = false;
    // Any change, a change of letter case included, is worth the question;
    // in a formatted file, a change of formatting too.
    if (unsavedChanges()) {
        const MsgResult r = ui_.msgBox(saveQuestion(), MsgButtons::YesNoCancel, MsgIcon::Question);
        // No lets the document go, not the settings changed in this run:
        // those are written below whatever the answer.
        if (r != MsgResult::No) {
            stay = true;
            if (r == MsgResult::Yes)
                runCommand(cmd::mnufilesave);
        }
    }
    if (!settingsPath_.isEmpty() && !keepSettingsFile_) {
        const IoResult saved = saveSettings(settingsPath_, currentSettings());
        if (!saved)
            ui_.msgBox(QStringLiteral("Не удалось записать файл настроек «%1»: %2")
                           .arg(settingsPath_, saved.error),
                       MsgButtons::Ok, MsgIcon::Critical);
    }
    for (auto& w : owned_)
        if (w)
            w->close();
    inClose_ = false;
    if (stay) {
        e->ignore();
        return;
    }
    closed_ = true;
    // Closed with any answer: nothing is left to recover.
    if (recovery_)
        recovery_->discard();
    e->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
    // The frame is known once the window shows, or when the window manager
    // moves the window into it.
    if (watched == this && (e->type() == QEvent::Show || e->type() == QEvent::Move))
        fitWithinScreen(this);
    if (e->type() == QEvent::KeyPress && accessKeyInAnyLayout(watched, static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyPress && keyboardNavigation(watched, static_cast<QKeyEvent*>(e)))
        return true;
    // Leaving a tool window of ours: the keyboard goes back to the document.
    // A hide that the window system makes (the main window minimised takes
    // its tool windows with it) is not the user leaving one.
    if (e->type() == QEvent::Hide && !e->spontaneous() && !dying_ && !inClose_ && !closed_ &&
        isVisible() && !isMinimized()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow() && w != this && owned_.key(w).size() > 0) {
            activateWindow();
            tb_->widget()->setFocus(Qt::OtherFocusReason);
        }
    }
    // The window sees keys before its controls: Esc closes it when the
    // option is on. The menu bar walked from the keyboard keeps its Esc,
    // which backs out of the menus; its dropdowns are windows of their own.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && !qobject_cast<QMenuBar*>(w) && !bar_->isAncestorOf(w) &&
            isChecked(cmd::setprogexit)) {
            close();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The access keys by their physical keys: a letter typed in the Latin
// layout chooses the menu or item whose key is the Russian letter on the
// same key (and the other way round), in the menu bar, in an open menu and
// with Alt from anywhere in the window. What the letter typed chooses in
// its own layout goes first, and Qt does that itself.
bool Form1::accessKeyInAnyLayout(QObject* watched, QKeyEvent* k) {
    if (k->text().size() != 1 || !k->text()[0].isPrint())
        return false;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier))
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    auto* bar = qobject_cast<QMenuBar*>(watched);
    if (menu && !menus_.values().contains(menu))
        return false;
    if (bar && bar != menuBar())
        return false;
    if (!menu && !bar) {
        // Alt with a letter, from a control of this window.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!(mods & Qt::AltModifier) || !w || w != QApplication::focusWidget() ||
            w->window() != this)
            return false;
    }
    QList<QAction*> actions;
    QStringList texts;
    for (QAction* a : (menu ? menu->actions() : menuBar()->actions()))
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) {
            actions << a;
            texts << a->text();
        }
    const qsizetype i =
        accessKeyChoice(texts, k->text(), layoutLetters(k->nativeScanCode(), k->key()));
    if (i < 0)
        return false;
    const QChar key = accessKeyOf(texts[i]);
    if (key == k->text()[0].toLower())
        return false; // the letter typed is the key: Qt's own way
    if (!menu && !bar) {
        menuBar()->setActiveAction(actions[i]);
        return true;
    }
    // The menu or the bar gets the key as its own layout would have typed it.
    QKeyEvent again(QEvent::KeyPress, k->key(), k->modifiers(), k->nativeScanCode(),
                    k->nativeVirtualKey(), k->nativeModifiers(), QString(key));
    QApplication::sendEvent(watched, &again);
    return true;
}

// Keys of the window as a whole, for those who work without a mouse:
//   - Esc in the formatting bar goes back to the document;
//   - F10 opens the menu bar at its first menu;
//   - Ctrl+Tab goes from the document to the bar's first control and on
//     through the bar back to the document (Ctrl+Shift+Tab the other way);
//   - Alt with a letter chooses a menu by its access key; when none has it
//     the key types nothing into the document (AltGr still types: it comes
//     without Alt, or with Ctrl on some systems).
bool Form1::keyboardNavigation(QObject* watched, QKeyEvent* k) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget() || w->window() != this)
        return false;
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    // Esc in a control of the bar leaves it for the text, the size a box
    // was given left as it stands (its list, when open, takes Esc first).
    if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier && bar_->isAncestorOf(w)) {
        tb_->widget()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (k->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
        for (QAction* a : menuBar()->actions())
            if (a->isVisible() && a->isEnabled()) {
                menuBar()->setActiveAction(a);
                return true;
            }
        return false;
    }
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier) &&
        !(mods & Qt::AltModifier)) {
        QList<QWidget*> ring;
        for (QWidget* c : bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(this) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                ring << c;
        std::sort(ring.begin(), ring.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        ring << tb_->widget();
        QWidget* at = w;
        while (at && !ring.contains(at))
            at = at->parentWidget();
        const bool back = k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        const qsizetype here = at ? ring.indexOf(at) : ring.size() - 1;
        const qsizetype next = (here + (back ? ring.size() - 1 : 1)) % ring.size();
        ring[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    if (w == tb_->widget() && (mods & Qt::AltModifier) &&
        !(mods & (Qt::ControlModifier | Qt::GroupSwitchModifier)) && !k->text().isEmpty())
        return true;
    return false;
}

// --- drag and drop ------------------------------------------------------------------

void Form1::onDrop(const QMimeData* dropped) {
    if (dropped->hasUrls() && !dropped->urls().isEmpty() && dropped->urls().first().isLocalFile()) {
        // The question about the document it replaces comes once the drop
        // is over: a box in the middle of it would hold up the program the
        // file came from.
        const QString path = dropped->urls().first().toLocalFile();
        QTimer::singleShot(0, this, [this, path] { dropFile(path); });
        return;
    }
    {
        tb_->finishLoading();
        const CommandScope scope(*tb_);
        if (dropped->hasText()) {
            // Rich text offered beside it comes in as its text.
            tb_->setSelText(dropped->text());
        } else if (const QString text = droppedRichText(dropped); !text.isNull()) {
            tb_->setSelText(text);
        }
    }
    if (isChecked(cmd::setprogDOS2WIN))
        runCommand(cmd::autocode);
}

void Form1::dropFile(const QString& path) {
    if (dying_ || closed_)
        return;
    if (!mayReplaceDocument(askToSave(ctx_)))
        return;
    (void)openDocument(ctx_, path, OpenOrigin::Drop);
    documentMayHaveMovedOn();
}

bool Form1::openRecentFile(const QString& path) {
    if (dying_ || closed_ || !mayReplaceDocument(askToSave(ctx_)))
        return false;
    const bool opened = openDocument(ctx_, path, OpenOrigin::Recent).ok;
    documentMayHaveMovedOn();
    return opened;
}

void Form1::documentLeaving() {
    recent_->leaving();
}

void Form1::documentFiled(const QString& path, bool opened) {
    recent_->filed(path, opened);
}

bool Form1::unsavedChanges() const {
    return documentChanged(*tb_, state_);
}

// --- recovery after a crash -------------------------------------------------------

void Form1::enableRecovery(const QString& folder) {
    recoveryFolder_ = folder;
    seenGeneration_ = state_.documentGeneration;
    Recovery::Hooks hooks;
    // A command's dialog lets events through while the command is half done.
    // A text still going in is not the document yet.
    hooks.busy = [this] {
        return running_ > 0 || QApplication::activeModalWidget() != nullptr || tb_->isLoading();
    };
    hooks.header = [this] {
        RecoveryHeader h;
        h.fileName = state_.documentPath;
        h.kind = recoveryKind(state_.documentPath);
        h.time = QDateTime::currentDateTimeUtc();
        h.htmlMode = state_.htmlMode;
        setRecoveryFormat(h, tb_->textFormat());
        return h;
    };
    recovery_ = std::make_unique<Recovery>(*tb_->document(), folder, std::move(hooks));
    recoveryNotice_ = std::make_unique<RecoveryNotice>(ui_, [this](const QString& note) {
        recoveryNote_ = note;
        refreshStatus(layout::kTimerGapDivisor);
    });
    connect(recovery_.get(), &Recovery::written, recoveryNotice_.get(), &RecoveryNotice::written);
}

void Form1::documentMayHaveMovedOn() {
    if (state_.documentGeneration == seenGeneration_)
        return;
    seenGeneration_ = state_.documentGeneration;
    if (recovery_)
        recovery_->discard();
    if (recoveryNotice_)
        recoveryNotice_->newDocument();
}

void Form1::offerRecovery() {
    if (!recovery_)
        return;
    std::vector<Recovery::FoundCopy> found = Recovery::findOrphans(recoveryFolder_);
    for (Recovery::FoundCopy& f : found) {
        if (f.read.ok) {
            const RecoveryHeader& h = f.read->header;
            const QString name = h.fileName.isEmpty() ? QStringLiteral("без имени")
                                                      : QFileInfo(h.fileName).fileName();
            const QString when = QLocale().toString(h.time.toLocalTime(), QLocale::ShortFormat);
            const MsgResult answer = ui_.msgBox(
                QStringLiteral("Найден несохранённый документ (%1, %2). Восстановить его?")
                    .arg(name, when),
                MsgButtons::YesNo, MsgIcon::Question);
            if (answer != MsgResult::Yes) {
                QFile::remove(f.path);
                continue;
            }
            // The file named at start-up is not let go for another
            // document: it opens in a window of its own.
            QString asked = startupFile_;
            if (!asked.isEmpty() && !h.fileName.isEmpty() &&
                QFileInfo(asked).canonicalFilePath() == QFileInfo(h.fileName).canonicalFilePath())
                asked.clear(); // its own unsaved changes, recovered
            if (restoreRecovered(f.read.value)) {
                startupFile_.clear();
                if (!asked.isEmpty() && !ui_.openWindow(asked))
                    ui_.msgBox(QStringLiteral("Не удалось открыть файл «%1» в новом окне: "
                                              "откройте его ещё раз.")
                                   .arg(asked),
                               MsgButtons::Ok, MsgIcon::Exclamation);
                // Kept in the same file from now on, so it is never without a copy.
                recovery_->adopt(f.path, std::move(f.lock));
                recovery_->writeSoon();
                return;
            }
            f.read.error = QStringLiteral("в нём не читается документ");
        }
        // Kept for the user, under a name that is not asked about again.
        const QString aside = Recovery::moveAside(f.path);
        ui_.msgBox(QStringLiteral("Не удалось прочитать файл восстановления «%1»: %2. %3")
                       .arg(f.path, f.read.error,
                            aside.isEmpty() ? QStringLiteral("Он оставлен на месте.")
                                            : QStringLiteral("Он перенесён в «%1».").arg(aside)),
                   MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

bool Form1::restoreRecovered(const RecoveryCopy& copy) {
    // The document at hand (an empty one, or the start-up file, which is
    // still on the disk) makes way without a question.
    RecoveredDocument recovered;
    recovered.rtf = copy.rtf;
    recovered.fileName = copy.header.fileName;
    recovered.htmlMode = copy.header.htmlMode;
    recovered.format = recoveryFormat(copy.header);
    OpenOptions open;
    open.recovered = &recovered;
    return openDocument(ctx_, copy.header.fileName, OpenOrigin::Recovery, open).ok;
}
