#include "documents/files.h"
#include "command/ids.h"

#include "documents/open.h"
#include "documents/savequestion.h"
#include "platform/busycursor.h"
#include "text/filemessages.h"
#include "text/filewrite.h"
#include "text/textfile.h"

#include <QFileInfo>

namespace {

void reportError(Context& c, const QString& text) {
    c.ui.msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

void newDocument(Context& c, bool html) {
    // An edited document is not thrown away unasked.
    if (!mayReplaceDocument(askToSave(c)))
        return;
    {
        const CommandScope scope(c.tb);
        c.tb.setText(QString());
    }
    c.tb.setTextFormat({});
    setDocumentMode(c, html);
    // The empty document is what it was made as: untouched, it asks
    // nothing, and it has no file of its own to be saved over.
    setSavedState(c.state, TextDigest(), false, QByteArray());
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
    (void)openDocument(c, cd.fileName, OpenOrigin::Dialog);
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
        reportError(c, filemessages::cannotWrite(path, r.error));
        return false;
    }
    return true;
}

bool saveDocument(Context& c) {
    const QString text = c.tb.text();
    auto& cd = c.ui.cd();
    // The dialog starts at the document's own file. A document without one
    // starts in the folder last used but under no name, so that accepting
    // the dialog never writes over another file unasked.
    if (!c.state.documentPath.isEmpty())
        cd.fileName = c.state.documentPath;
    else if (!cd.fileName.isEmpty())
        cd.fileName = QFileInfo(cd.fileName).absolutePath() + u'/';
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
                reportError(c, filemessages::cannotWrite(name, r.error));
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
    const bool formatted = !rtf.isEmpty();
    setSavedState(c.state, c.tb.textDigest(), formatted, std::move(rtf));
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
