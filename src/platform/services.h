#pragma once
// Dialog and shell services of the window: the common dialog, message and
// input boxes, the clipboard, the shell's document launcher and program
// start. One interface, two implementations: QtServices for people and
// ScriptedServices (queued answers, every box recorded) for tests and the
// headless runner.
#include "platform/progress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Buttons and icon of a message box, and the button pressed.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

// The common dialog: one instance whose settings stay set from one
// command to the next, like the control it stands for.
struct CommonDialogState {
    QString filter;      // "desc|pattern|desc|pattern|"
    int filterIndex = 1; // 1-based
    QString fileName;    // full path
    QString fileTitle;   // name without folder
    quint32 color = 0;   // 0x00BBGGRR; black before any choice
    int flags = 0;
    QString dialogTitle;
};

// The text of the box that reports a failed launch, given its reason.
using LaunchMessage = std::function<QString(const QString& reason)>;

class Services {
public:
    virtual ~Services() = default;

    CommonDialogState& cd() { return cd_; }

    // Each returns true when the user confirmed. Open and save read
    // cd().filter and cd().filterIndex and set cd().fileName/fileTitle;
    // colour sets cd().color (a cancel leaves it as it was).
    virtual bool showOpen() = 0;
    virtual bool showSave() = 0;
    virtual bool showColor() = 0;
    // Printer dialog; on success printer() is ready for printing.
    virtual bool showPrinter() = 0;
    virtual QPrinter* printer() = 0;
    // Print preview of the pages `paint` draws on the printer it is given,
    // with paging, zoom and Print, titled `title`; returns when the preview
    // is closed.
    virtual void showPreview(const QString& title, const std::function<void(QPrinter&)>& paint) = 0;

    virtual MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title = QStringLiteral("Quillet")) = 0;
    // The text typed and confirmed with OK (possibly empty); no text when
    // the box was left by Cancel, Esc or its close box.
    virtual std::optional<QString> inputBox(const QString& prompt,
                                            const QString& title = QStringLiteral("Quillet"),
                                            const QString& defaultText = QString()) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    // Opens a file or address with its associated program. A launch that
    // fails is reported by the services themselves, in a box whose text
    // failed builds from the reason (why, as far as it is known): at once,
    // with false returned, or when the desktop gives up on it later (no
    // program for it). Without failed, launchFailedMessage() says it.
    virtual bool shellOpen(const QString& target, const LaunchMessage& failed) = 0;
    bool shellOpen(const QString& target);
    // Starts the program at path; false when it cannot be started.
    virtual bool startProgram(const QString& path) = 0;
    // Opens file in a new window of the program; false when it cannot be
    // started.
    virtual bool openWindow(const QString& file) = 0;

    virtual QStringList fontFamilies() = 0;

    // The progress of a long pass, from now until the object is let go:
    // the busy cursor at once and, after a second, a box with this label,
    // a bar and «Отмена» (see progress.h).
    virtual std::unique_ptr<Progress> startProgress(const QString& label) = 0;

    // The window dialogs are shown over (may be null).
    void setParentWidget(QWidget* w) { parent_ = w; }
    QWidget* parentWidget() const { return parent_; }

protected:
    CommonDialogState cd_;
    QWidget* parent_ = nullptr;
};

// Splits a "desc|pattern|desc|pattern|" filter into Qt's name filters.
QStringList qtNameFilters(const QString& filter);

// The pattern of a filter that lists the programs, the files the user may
// run, whatever their names ("Программы|<programs>|Все файлы|*|").
inline constexpr QLatin1StringView kProgramsPattern("<programs>");
// Whether the n-th filter (1-based) of a filter text lists the programs.
bool isProgramsFilter(const QString& filter, int n);

// What a failed launch says, naming the file or address so that the user
// can open it by hand, and why it failed when that is known.
QString launchFailedMessage(const QString& target, const QString& reason = QString());

// Opens target through the services, which say so when that fails.
void openOrReport(Services& ui, const QString& target);

// The installed font families as a person picks them: each family once,
// without the foundry that tells apart two fonts of the same name
// ("Nimbus Roman [urw]").
QStringList distinctFamilies(const QStringList& families);
// One family name without its foundry tag.
QString withoutFoundry(QString family);
