/*
 * Answers the dialogs from queues and logs what was asked, so a run needs nobody at the screen. A
 * dialog call takes the head of its queue, or falls back to a cancel or default button when
 * nothing is queued. File and colour choices end up in the shared cd_ state, as the interface
 * demands. Launches go to a list, and a failing one comes back through msgBox(), so it shows up
 * among the boxes too.
 */
#include "platform/scriptedservices.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>
#include <QTemporaryDir>

ScriptedServices::ScriptedServices() = default;
ScriptedServices::~ScriptedServices() = default;

QString msgResultName(MsgResult r) {
    switch (r) {
    case MsgResult::Ok:
        return QStringLiteral("ok");
    case MsgResult::Cancel:
        return QStringLiteral("cancel");
    case MsgResult::Yes:
        return QStringLiteral("yes");
    case MsgResult::No:
        return QStringLiteral("no");
    }
    // Reached just by a value outside the enumerators; without a default label the compiler can
    // warn when a new one is not handled.
    return {};
}

QString msgIconName(MsgIcon i) {
    switch (i) {
    case MsgIcon::None:
        return QStringLiteral("none");
    case MsgIcon::Critical:
        return QStringLiteral("critical");
    case MsgIcon::Question:
        return QStringLiteral("question");
    case MsgIcon::Exclamation:
        return QStringLiteral("exclamation");
    case MsgIcon::Information:
        return QStringLiteral("information");
    }
    return {};
}

namespace {

// Counts the steps into its record and says Cancel at the one it was given.
class ScriptedProgress : public Progress {
public:
    // The index is the size before the record exists, so startProgress() must append that record
    // next. An index is kept because a reference to the element could dangle when the list grows.
    ScriptedProgress(QList<ProgressRecord>& records, int cancelAt)
        : records_(records), index_(records.size()), cancelAt_(cancelAt) {}

protected:
    // With cancelAt_ 3, steps one and two return true and the third marks the record and returns
    // false, as does any later step. A cancelAt_ of 0 never cancels.
    bool onStep(qint64, qint64) override {
        ProgressRecord& r = records_[index_];
        ++r.steps;
        if (cancelAt_ > 0 && r.steps >= cancelAt_)
            r.cancelled = true;
        return !r.cancelled;
    }

private:
    QList<ProgressRecord>& records_;
    qsizetype index_;
    int cancelAt_;
};

bool hasButton(MsgButtons set, MsgResult b) {
    switch (set) {
    case MsgButtons::Ok:
        return b == MsgResult::Ok;
    case MsgButtons::OkCancel:
        return b == MsgResult::Ok || b == MsgResult::Cancel;
    case MsgButtons::YesNo:
        return b == MsgResult::Yes || b == MsgResult::No;
    case MsgButtons::YesNoCancel:
        // This set lacks just Ok among the four results.
        return b != MsgResult::Ok;
    }
    return false;
}
} // namespace

// Serves both open and save. A cancel returns before cd_ is touched, so the former name and title
// stay.
bool ScriptedServices::pickFile() {
    ++dialogsShown;
    dialogStarts << cd_.fileName;
    if (files.isEmpty())
        return false;
    QString picked = files.dequeue();
    // An empty answer takes the name the dialog proposes, as a person who
    // only presses Enter does; a dialog that proposes no name stays open,
    // which ends here as a cancel.
    if (picked.isEmpty()) {
        // A name ending in a slash is a folder to start in, such as "/tmp/", and proposes no file.
        if (cd_.fileName.isEmpty() || cd_.fileName.endsWith(u'/'))
            return false;
        picked = cd_.fileName;
    }
    // A relative name is resolved against the current directory, and the title is then cut from
    // the full path: "a/b.txt" gives "b.txt".
    cd_.fileName = QFileInfo(picked).absoluteFilePath();
    cd_.fileTitle = QFileInfo(cd_.fileName).fileName();
    return true;
}

bool ScriptedServices::showOpen() {
    return pickFile();
}
bool ScriptedServices::showSave() {
    return pickFile();
}

bool ScriptedServices::showColor() {
    ++dialogsShown;
    if (colors.isEmpty())
        return false;
    // The mask keeps the 0x00BBGGRR form: 0xFF123456 is stored as 0x123456.
    cd_.color = colors.dequeue() & 0xFFFFFF;
    return true;
}

bool ScriptedServices::showPrinter() {
    ++dialogsShown;
    if (printers.isEmpty())
        return false;
    // Replaces the former printer, so a pointer got earlier from printer() dangles after this. A
    // cancelled dialog keeps the old one.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(printers.dequeue());
    return true;
}

QPrinter* ScriptedServices::printer() {
    // Null until showPrinter() has succeeded once.
    return printer_.get();
}

void ScriptedServices::showPreview(const QString& title,
                                   const std::function<void(QPrinter&)>& paint) {
    ++dialogsShown;
    boxes.append({QStringLiteral("preview"), title, QString(), MsgIcon::None,
                  QStringLiteral("close"), false});
    // The pages are drawn as the preview draws them: into the next queued
    // printer file, as Print in the preview would, or into one thrown away.
    QTemporaryDir scratch;
    // Declared after the scratch folder and therefore destroyed before it, so the printer is
    // finished with its file when the folder is removed.
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(printers.isEmpty() ? scratch.filePath(QStringLiteral("preview.pdf"))
                                           : printers.dequeue());
    paint(p);
}

MsgResult ScriptedServices::msgBox(const QString& text, MsgButtons set, MsgIcon icon,
                                   const QString& title) {
    // The default is the first button of the set: Yes for the two sets that have it, Ok for the
    // others.
    MsgResult r = (set == MsgButtons::YesNo || set == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                               : MsgResult::Ok;
    // The next queued button answers the first box that has it; a box
    // without that button gets its default and leaves the answer queued.
    if (!buttons.isEmpty() && hasButton(set, buttons.head()))
        r = buttons.dequeue();
    // Recorded once the answer is settled. A Cancel button shows in the answer as "cancel"; the
    // cancelled flag stays false for message boxes.
    boxes.append({QStringLiteral("message"), title, text, icon, msgResultName(r)});
    return r;
}

// The default text is ignored: a queued answer is returned as it stands, even when empty.
std::optional<QString> ScriptedServices::inputBox(const QString& prompt, const QString& title,
                                                  const QString&) {
    if (answers.isEmpty()) {
        // A question asked again after each Cancel would never end.
        if (++unanswered_ > kUnansweredLimit)
            throw ScriptExhausted(
                QStringLiteral("the input box «%1» keeps asking, and no answer is left")
                    .arg(prompt));
        // With a limit of 20, twenty unanswered boxes in a row are recorded as cancelled; the
        // twenty-first throws and leaves no record. An answer or newStep() restarts the count.
        boxes.append({QStringLiteral("input"), title, prompt, MsgIcon::None, QString(), true});
        return std::nullopt;
    }
    unanswered_ = 0;
    const QString answer = answers.dequeue();
    boxes.append({QStringLiteral("input"), title, prompt, MsgIcon::None, answer});
    return answer;
}

bool ScriptedServices::shellOpen(const QString& target, const LaunchMessage& failed) {
    launches.append({QStringLiteral("shell"), target});
    if (!launchesFail)
        return true;
    // Goes through msgBox(), so an Ok at the head of the button queue is used up by this report.
    msgBox(failed(launchFailReason), MsgButtons::Ok, MsgIcon::Exclamation,
           QStringLiteral("Quillet"));
    return false;
}

bool ScriptedServices::startProgram(const QString& path) {
    // Logged before the check, so an attempt with an empty path is in the list although it returns
    // false.
    launches.append({QStringLiteral("program"), path});
    return !path.isEmpty();
}

bool ScriptedServices::openWindow(const QString& file) {
    launches.append({QStringLiteral("window"), file});
    return true;
}

QStringList ScriptedServices::fontFamilies() {
    // A scripted list is returned untouched; just the system's families are stripped and merged.
    return fonts.isEmpty() ? distinctFamilies(QFontDatabase::families()) : fonts;
}

std::unique_ptr<Progress> ScriptedServices::startProgress(const QString& label) {
    // Each pass uses up one entry, and 0 stands for no cancel.
    const int cancelAt = cancelAtStep.isEmpty() ? 0 : cancelAtStep.dequeue();
    // Must come before the append, since the constructor takes the list's size as its index. The
    // object refers to the list, so it must not outlive these services.
    auto p = std::make_unique<ScriptedProgress>(progress, cancelAt);
    progress.append({label, 0, false});
    return p;
}
