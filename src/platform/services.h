#pragma once
// Dialog and shell services of the window: the common dialog, message and
// input boxes, the clipboard, the shell's document launcher and program
// start. One interface, two implementations: QtServices for people and
// ScriptedServices (queued answers, every box recorded) for tests and the
// headless runner.
#include <QString>
#include <QStringList>

#include <memory>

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

    virtual MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title = QStringLiteral("Quillet")) = 0;
    // Cancel gives an empty text.
    virtual QString inputBox(const QString& prompt,
                             const QString& title = QStringLiteral("Quillet"),
                             const QString& defaultText = QString()) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    // Opens a file or address with its associated program; false on failure.
    virtual bool shellOpen(const QString& target) = 0;
    // Starts the program at path; false when it cannot be started.
    virtual bool startProgram(const QString& path) = 0;

    virtual QStringList fontFamilies() = 0;

    // The window dialogs are shown over (may be null).
    void setParentWidget(QWidget* w) { parent_ = w; }
    QWidget* parentWidget() const { return parent_; }

protected:
    CommonDialogState cd_;
    QWidget* parent_ = nullptr;
};

// Splits a "desc|pattern|desc|pattern|" filter into Qt's name filters.
QStringList qtNameFilters(const QString& filter);
