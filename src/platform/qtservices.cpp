#include "platform/qtservices.h"

#include "platform/filelistmodel.h"
#include "platform/progressbox.h"
#include "rtf/units.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Messages, prompts and the document's text break their lines with CR (or
// CR LF); Qt's boxes and other programs break at LF.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}
// While a dialog or box is up, remembers where the keyboard was, and gives
// it back when it goes: the window manager hands the focus to no one after
// a box over a dialog (the file dialog's own "replace?" question), so the
// window is made active again and its control gets the keyboard back.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* parent)
        : control_(QApplication::focusWidget()),
          window_(control_ ? control_->window() : (parent ? parent->window() : nullptr)) {}
    ~FocusReturn() {
        if (!window_ || !window_->isVisible() || window_->isMinimized())
            return;
        window_->activateWindow();
        QWidget* to = control_ && control_->isVisible() && control_->isEnabled()
                          ? control_.data()
                          : window_->focusWidget();
        if (to)
            to->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
};

} // namespace

QtServices::QtServices() = default;

QtServices::~QtServices() {
    // Openers still waiting for their program are let go quietly: the
    // program they started keeps running.
    if (!launches_)
        return;
    for (QProcess* p : launches_->findChildren<QProcess*>()) {
        p->disconnect();
        p->kill();
        p->waitForFinished(1000);
    }
}

bool QtServices::fileDialog(bool save) {
    const FocusReturn back(parent_);
    QFileDialog dlg(parent_);
    // Qt's own dialog, so that it speaks Russian whatever the desktop's
    // language, with a file list that does too.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    auto* list = new FileListModel(&dlg);
    dlg.setProxyModel(list);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(cd_.filter);
    dlg.setNameFilters(filters);
    const QString filterText = cd_.filter;
    QObject::connect(&dlg, &QFileDialog::filterSelected, list,
                     [list, filters, filterText](const QString& chosen) {
                         list->setProgramsOnly(
                             isProgramsFilter(filterText, int(filters.indexOf(chosen)) + 1));
                     });
    if (cd_.filterIndex >= 1 && cd_.filterIndex <= filters.size()) {
        dlg.selectNameFilter(filters[cd_.filterIndex - 1]);
        list->setProgramsOnly(isProgramsFilter(cd_.filter, cd_.filterIndex));
    }
    if (!cd_.fileName.isEmpty()) {
        const QFileInfo fi(cd_.fileName);
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    cd_.fileName = dlg.selectedFiles().first();
    cd_.fileTitle = QFileInfo(cd_.fileName).fileName();
    return true;
}

bool QtServices::showOpen() {
    return fileDialog(false);
}
bool QtServices::showSave() {
    return fileDialog(true);
}

bool QtServices::showColor() {
    const FocusReturn back(parent_);
    // Qt's own dialog, in Russian whatever the desktop's language.
    const QColor c = QColorDialog::getColor(units::fromBgr(cd_.color), parent_, QString(),
                                            QColorDialog::DontUseNativeDialog);
    if (!c.isValid())
        return false;
    cd_.color = units::toBgr(c);
    return true;
}

bool QtServices::showPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const FocusReturn back(parent_);
    QPrintDialog dlg(printer_.get(), parent_);
    // The title is given in the platform's own word ("Print"), which Qt's
    // translation of its print dialog puts in the interface's language.
    const QByteArray title =
        (cd_.dialogTitle.isEmpty() ? QStringLiteral("Print") : cd_.dialogTitle).toUtf8();
    dlg.setWindowTitle(QCoreApplication::translate("QPrintDialog", title.constData()));
    // No page range; the selection range is offered when text is selected.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, (cd_.flags & 1) != 0);
    // The printer is kept from one print to the next: without the flag the
    // range chosen last time must not stay chosen.
    printer_->setPrintRange((cd_.flags & 1) ? QPrinter::Selection : QPrinter::AllPages);
    return dlg.exec() == QDialog::Accepted;
}

QPrinter* QtServices::printer() {
    return printer_.get();
}

void QtServices::showPreview(const QString& title, const std::function<void(QPrinter&)>& paint) {
    // The printer is the one Print uses, so that the preview shows the
    // pages it would print and Print from the preview prints them there.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(printer_.get(), parent_);
    dlg.setWindowTitle(title);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&paint](QPrinter* p) { paint(*p); });
    // Large enough to read a page at once.
    if (parent_)
        dlg.resize(parent_->size().expandedTo(QSize(800, 600)));
    dlg.exec();
}

MsgResult QtServices::msgBox(const QString& text, MsgButtons set, MsgIcon icon,
                             const QString& title) {
    const FocusReturn back(parent_);
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    // Messages carry file names and system errors: text as written, never
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(text));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (set) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        break;
    }
    // Closing the box by its title bar counts as its escape button.
    return set == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

std::optional<QString> QtServices::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) {
    const FocusReturn back(parent_);
    bool ok = false;
    const QString t = QInputDialog::getText(parent_, title, withLineFeeds(prompt),
                                            QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

void QtServices::setClipboardText(const QString& text) {
    // The document's line breaks are CR LF; text for other programs on this
    // desktop breaks its lines at LF alone, without stray CRs.
    QApplication::clipboard()->setText(withLineFeeds(text));
}
QString QtServices::clipboardText() {
    return QApplication::clipboard()->text();
}

bool QtServices::shellOpen(const QString& target, const LaunchMessage& failed) {
    const auto report = [this, failed](const QString& reason) {
        msgBox(failed(reason), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Quillet"));
        return false;
    };
    const QFileInfo fi(target);
    // A path that is not there can only fail; an address goes as it is.
    if (fi.isAbsolute() && !fi.exists())
        return report(QStringLiteral("файл не найден"));
    const QUrl url = fi.exists() ? QUrl::fromLocalFile(fi.absoluteFilePath()) : QUrl(target);
    // Qt's launcher tells only whether the desktop's opener started, not
    // whether it found a program for the target; xdg-open tells that in its
    // exit status, which comes when it is done (it may wait for the program).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Without it, whatever launcher the desktop has of its own.
        if (QDesktopServices::openUrl(url))
            return true;
        return report(QStringLiteral("на компьютере нет программы xdg-open (пакет xdg-utils), "
                                     "которой открываются файлы и адреса"));
    }
    if (!launches_)
        launches_ = std::make_unique<QObject>();
    auto* p = new QProcess(launches_.get());
    p->setProgram(opener);
    // One argument, never read by a shell.
    p->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, report](int code, QProcess::ExitStatus st) {
        p->deleteLater();
        if (st != QProcess::NormalExit)
            report(QStringLiteral("программа xdg-open завершилась аварийно"));
        else if (code == 2 || code == 3)
            // xdg-open: 2 the file is not there, 3 no program for it.
            report(code == 2 ? QStringLiteral("файл не найден")
                             : QStringLiteral("нет программы, которая открывает "
                                              "такие файлы или адреса"));
        else if (code != 0)
            report(QStringLiteral("программа, которая его открывает, "
                                  "сообщила об ошибке (код %1)")
                       .arg(code));
    });
    p->start();
    if (!p->waitForStarted(5000)) {
        delete p;
        return report(QStringLiteral("не запускается программа xdg-open"));
    }
    return true;
}

bool QtServices::startProgram(const QString& path) {
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, {});
}

bool QtServices::openWindow(const QString& file) {
    // An absolute path never reads as one of the program's options.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                   {QFileInfo(file).absoluteFilePath()});
}

QStringList QtServices::fontFamilies() {
    return distinctFamilies(QFontDatabase::families());
}

std::unique_ptr<Progress> QtServices::startProgress(const QString& label) {
    return std::make_unique<ProgressBox>(parent_, label);
}
