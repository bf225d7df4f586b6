#include "documents/files.h"

#include "documents/savequestion.h"
#include "platform/busycursor.h"
#include "platform/filewrite.h"
#include "platform/textfile.h"

#include <QLocale>
#include <QPrinter>

namespace {

void setMode(Context& c, bool html) {
    c.state.htmlMode = html;
    c.window.setMenuEnabled(QStringLiteral("htm"), html);
    for (const char* name : {"formatfichi", "formatclean", "formatcode"})
        c.window.setMenuEnabled(QString::fromLatin1(name), !html);
    c.window.setTitle(html ? QStringLiteral("Quillet HTML Mode") : QStringLiteral("Quillet"));
}

void reportError(Context& c, const QString& text) {
    c.ui.msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

QString sizeText(const std::optional<double>& size) {
    return size ? QLocale().toString(*size, 'g', 6) : QString();
}

} // namespace

FileKind fileKind(const QString& name) {
    if (name.endsWith(QLatin1String("txt")))
        return FileKind::Txt;
    if (name.endsWith(QLatin1String("rtf")))
        return FileKind::Rtf;
    if (name.endsWith(QLatin1String("htm")))
        return FileKind::Htm;
    return FileKind::Other;
}

namespace {
void newDocument(Context& c, bool html) {
    // An edited document is not thrown away unasked.
    if (!mayReplaceDocument(askToSave(c)))
        return;
    c.tb.setText(QString());
    c.tb.setTextFormat({});
    setMode(c, html);
    c.state.documentPath.clear();
    ++c.state.documentGeneration;
}
} // namespace

void mnufilenew(Context& c) {
    newDocument(c, false);
}

void mnufilenewhtml(Context& c) {
    newDocument(c, true);
}

void mnufileopen(Context& c) {
    if (!mayReplaceDocument(askToSave(c)))
        return;
    auto& cd = c.ui.cd();
    cd.filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|HTML|*.htm|");
    cd.filterIndex = 2;
    if (!c.ui.showOpen())
        return;
    const QString name = cd.fileName;
    IoResult r;
    {
        BusyCursor busy;
        // The file is read before anything else changes, so that a file that
        // cannot be read leaves the document, its mode and title as they were.
        r = c.tb.loadFile(name);
    }
    if (!r) {
        reportError(c, r.error);
        return;
    }
    if (!c.tb.loadNotice().isEmpty())
        c.ui.msgBox(c.tb.loadNotice(), MsgButtons::Ok, MsgIcon::Exclamation);
    noteDocumentOpened(c.state, name);
    switch (fileKind(name)) {
    case FileKind::Htm:
        setMode(c, true);
        break;
    case FileKind::Txt:
    case FileKind::Rtf:
        setMode(c, false);
        break;
    case FileKind::Other:
        break;
    }
    c.window.setSizeComboText(sizeText(c.tb.selFontSize()));
    if (c.window.isChecked(QStringLiteral("setprogDOS2WIN")))
        c.window.runCommand(QStringLiteral("autocode"));
}

bool writePlainText(Context& c, const QString& path, const QString& text) {
    const textfile::Format& format = c.tb.textFormat();
    // Encoded once: the same pass tells whether characters were lost.
    bool lossy = false;
    QByteArray bytes;
    {
        BusyCursor busy;
        bytes = textfile::encode(text, format, &lossy);
    }
    if (lossy) {
        const MsgResult answer = c.ui.msgBox(
            QStringLiteral("В документе есть знаки, которых нет в кодировке Windows-1251; "
                           "в файле они будут заменены знаком «?». Сохранить всё равно?"),
            MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgResult::Yes)
            return false;
    }
    IoResult r;
    {
        BusyCursor busy;
        r = writeFileAtomically(path, bytes);
    }
    if (!r) {
        reportError(c, QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, r.error));
        return false;
    }
    return true;
}

bool saveDocument(Context& c) {
    const QString text = c.tb.text();
    auto& cd = c.ui.cd();
    bool written = false;
    QByteArray rtf; // what an RTF save wrote
    if (!c.state.htmlMode) {
        cd.filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|");
        cd.filterIndex = 1;
        if (!c.ui.showSave())
            return false;
        const QString name = cd.fileName;
        switch (fileKind(name)) {
        case FileKind::Txt:
            written = writePlainText(c, name, text);
            break;
        case FileKind::Rtf: {
            IoResult r;
            {
                BusyCursor busy;
                rtf = c.tb.textRTF();
                r = writeFileAtomically(name, rtf);
            }
            if (!r)
                reportError(c,
                            QStringLiteral("Не удалось записать файл «%1»: %2").arg(name, r.error));
            written = r.ok;
            break;
        }
        default:
            c.ui.msgBox(QStringLiteral("Записать можно только файлы .txt и .rtf: "
                                       "допишите к имени файла «.txt» или «.rtf»."),
                        MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    } else {
        cd.filter = QStringLiteral("Web - страницы (*.htm)|*.htm");
        cd.filterIndex = 1;
        if (!c.ui.showSave())
            return false;
        written = writePlainText(c, cd.fileName, text);
    }
    // Only a document that reached its file counts as saved.
    if (!written)
        return false;
    c.state.savedText = text;
    c.state.formattedFile = !rtf.isEmpty();
    c.state.savedRtf = rtf;
    c.state.documentPath = cd.fileName;
    ++c.state.documentGeneration;
    return true;
}

void mnufilesave(Context& c) {
    saveDocument(c);
}

void mnufileprint(Context& c) {
    auto& cd = c.ui.cd();
    cd.dialogTitle = QStringLiteral("Print");
    cd.flags = 264 + (c.tb.selLength() > 0 ? 1 : 0);
    if (!c.ui.showPrinter() || !c.ui.printer())
        return;
    BusyCursor busy;
    c.tb.selPrint(*c.ui.printer());
}
