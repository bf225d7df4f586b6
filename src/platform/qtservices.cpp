#include "platform/qtservices.h"

#include "platform/units.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace {
// Messages, prompts and the document's text break their lines with CR (or
// CR LF); Qt's boxes and other programs break at LF.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}
} // namespace

QtServices::QtServices() = default;
QtServices::~QtServices() = default;

bool QtServices::fileDialog(bool save) {
    QFileDialog dlg(parent_);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(cd_.filter);
    dlg.setNameFilters(filters);
    if (cd_.filterIndex >= 1 && cd_.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[cd_.filterIndex - 1]);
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
    const QColor c = QColorDialog::getColor(units::fromBgr(cd_.color), parent_);
    if (!c.isValid())
        return false;
    cd_.color = units::toBgr(c);
    return true;
}

bool QtServices::showPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(printer_.get(), parent_);
    dlg.setWindowTitle(cd_.dialogTitle.isEmpty() ? QStringLiteral("Print") : cd_.dialogTitle);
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

MsgResult QtServices::msgBox(const QString& text, MsgButtons set, MsgIcon icon,
                             const QString& title) {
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

QString QtServices::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) {
    bool ok = false;
    const QString t = QInputDialog::getText(parent_, title, withLineFeeds(prompt),
                                            QLineEdit::Normal, defaultText, &ok);
    return ok ? t : QString();
}

void QtServices::setClipboardText(const QString& text) {
    // The document's line breaks are CR LF; text for other programs on this
    // desktop breaks its lines at LF alone, without stray CRs.
    QApplication::clipboard()->setText(withLineFeeds(text));
}
QString QtServices::clipboardText() {
    return QApplication::clipboard()->text();
}

bool QtServices::shellOpen(const QString& target) {
    const QFileInfo fi(target);
    const QUrl url = fi.exists() ? QUrl::fromLocalFile(fi.absoluteFilePath()) : QUrl(target);
    return QDesktopServices::openUrl(url);
}

bool QtServices::startProgram(const QString& path) {
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, {});
}

QStringList QtServices::fontFamilies() {
    return QFontDatabase::families();
}
