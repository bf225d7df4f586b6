#pragma once
// Services with queued answers: what tests and the headless runner use.
// Every box is recorded with the answer it got; shell launches and program
// starts are recorded, never carried out.
#include "platform/services.h"

#include <QList>
#include <QQueue>

#include <memory>
#include <optional>
#include <stdexcept>

struct BoxRecord {
    QString kind; // "message" or "input"
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    QString answer;         // button name ("ok", "yes", ...) or the text typed
    bool cancelled = false; // an input box left by Cancel
};

// One long pass as the script saw it.
struct ProgressRecord {
    QString label;
    int steps = 0;          // the steps it reported
    bool cancelled = false; // Cancel was pressed
};

struct LaunchRecord {
    QString kind; // "shell", "program" or "window"
    QString target;
};

// Thrown when the script has run out of answers for a question that keeps
// coming back, so that a run ends instead of hanging.
class ScriptExhausted : public std::runtime_error {
public:
    explicit ScriptExhausted(const QString& why) : std::runtime_error(why.toStdString()) {}
};

class ScriptedServices : public Services {
public:
    // Input boxes that may go unanswered in a row before the run is ended.
    static constexpr int kUnansweredLimit = 20;

    ScriptedServices();
    ~ScriptedServices() override;

    // Answers, taken in order. An input box takes the next answer as the
    // text confirmed with OK, and is cancelled when none is left;
    // message boxes the next queued button when they have it, else their
    // default button (the first of their set); file
    // dialogs and the colour and printer dialogs are cancelled.
    QQueue<QString> answers;
    QQueue<MsgResult> buttons;
    // Files the open and save dialogs pick; an empty one accepts the name
    // the dialog proposes.
    QQueue<QString> files;
    // What cd().fileName was as each file dialog opened: where it started.
    QStringList dialogStarts;
    QQueue<quint32> colors;
    QQueue<QString> printers; // PDF file names

    // For each long pass in turn, the step at which Cancel is pressed (1:
    // at its first step); a pass with none left runs to its end.
    QQueue<int> cancelAtStep;
    QList<ProgressRecord> progress;

    QList<BoxRecord> boxes;
    QList<LaunchRecord> launches;
    QString clipboard;
    QStringList fonts; // what fontFamilies() gives; the system's when empty
    // Shell launches fail (as on a desktop with no program for the target).
    bool launchesFail = false;
    QString launchFailReason; // the reason such a failure gives
    int dialogsShown = 0;

    bool showOpen() override;
    bool showSave() override;
    bool showColor() override;
    bool showPrinter() override;
    QPrinter* printer() override;
    void showPreview(const QString& title, const std::function<void(QPrinter&)>& paint) override;
    MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    using Services::shellOpen;
    bool shellOpen(const QString& target, const LaunchMessage& failed) override;
    bool startProgram(const QString& path) override;
    bool openWindow(const QString& file) override;
    QStringList fontFamilies() override;
    std::unique_ptr<Progress> startProgress(const QString& label) override;

    // A new step of a script: the count of unanswered questions starts anew.
    void newStep() { unanswered_ = 0; }

    // The last box shown, if any.
    const BoxRecord* lastBox() const { return boxes.isEmpty() ? nullptr : &boxes.last(); }

private:
    bool pickFile();
    std::unique_ptr<QPrinter> printer_;
    int unanswered_ = 0;
};

QString msgResultName(MsgResult r);
QString msgIconName(MsgIcon i);
