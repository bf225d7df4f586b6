#include "documents/files.h"
#include "command/ids.h"

#include "documents/newformat.h"
#include "documents/open.h"
#include "documents/savequestion.h"
#include "platform/busycursor.h"
#include "text/filemessages.h"
#include "text/filewrite.h"
#include "text/textfile.h"

#include <QFileInfo>
#include <QPrinter>

#include <optional>

namespace {

void reportError(Context& c, const QString& text) {
    c.ui.msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

// Writes a document's bytes to its file, after the question a read-only
// file gets (whoever runs the program: root may write any file, but the
// mode says the file is not to be changed). False when not written; a
// failure is reported.
bool writeDocumentBytes(Context& c, const QString& path, QByteArrayView bytes) {
    if (isReadOnlyFile(path) &&
        c.ui.msgBox(QStringLiteral("Файл только для чтения. Всё равно записать?"),
                    MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return false;
    IoResult r;
    {
        BusyCursor busy;
        r = writeFileAtomically(path, bytes);
    }
    if (!r)
        reportError(c, filemessages::cannotWrite(path, r.error));
    return r.ok;
}

void newDocument(Context& c, bool html) {
    // An edited document is not thrown away unasked.
    if (!mayReplaceDocument(askToSave(c)))
        return;
    c.window.documentLeaving();
    {
        const CommandScope scope(c.tb);
        c.tb.setText(QString());
    }
    c.tb.setTextFormat(newDocumentFormat(c.window));
    setDocumentMode(c, html);
    // The empty document is what it was made as: untouched, it asks
    // nothing, and it has no file of its own to be saved over.
    setSavedState(c.state, TextDigest(), false, QByteArray());
    c.state.documentPath.clear();
    c.state.notKept.clear();
    ++c.state.documentGeneration;
    showDocumentFile(c);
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
    // Word and OpenDocument files come after the first three, which keep
    // their places, so that the dialog still opens on RTF.
    cd.filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|HTML|*.htm|"
                               "Документ Word (*.docx)|*.docx|"
                               "Документ OpenDocument (*.odt)|*.odt|");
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
            QStringLiteral("В документе есть знаки, которых нет в кодировке %1; "
                           "в файле они будут заменены знаком «?». Сохранить всё равно?")
                .arg(textfile::encodingName(format)),
            MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgResult::Yes)
            return false;
    }
    return writeDocumentBytes(c, path, bytes);
}

namespace {

// Writes the document to path in the kind its name says: the bytes to
// compare the saved state with (its RTF for a formatted file, empty for
// plain text), or nothing when it was not written.
std::optional<QByteArray> writeByKind(Context& c, const QString& path, const QString& text) {
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Txt) {
        if (!writePlainText(c, path, text))
            return std::nullopt;
        return QByteArray();
    }
    QByteArray rtf, bytes;
    {
        BusyCursor busy;
        rtf = c.tb.textRTF();
        bytes = kind == FileKind::Docx  ? c.tb.textPackage(office::Kind::Docx)
                : kind == FileKind::Odt ? c.tb.textPackage(office::Kind::Odt)
                                        : rtf;
    }
    if (bytes.isEmpty()) {
        reportError(c, filemessages::cannotWrite(path, QStringLiteral("не хватило памяти")));
        return std::nullopt;
    }
    if (!writeDocumentBytes(c, path, bytes))
        return std::nullopt;
    return rtf;
}

bool writableKind(FileKind k) {
    return k == FileKind::Txt || k == FileKind::Rtf || k == FileKind::Docx || k == FileKind::Odt;
}

} // namespace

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
    std::optional<QByteArray> saved; // what a formatted save wrote, as RTF
    QString name;
    const FileKind own = fileKind(c.state.documentPath);
    if (!c.state.htmlMode && !c.state.notKept.isEmpty() &&
        (own == FileKind::Docx || own == FileKind::Odt)) {
        // A package that held what the document cannot keep is not written
        // over without a word.
        const MsgResult answer =
            c.ui.msgBox(QStringLiteral("Документ содержит то, что не будет сохранено (%1). "
                                       "Сохранить под другим именем?")
                            .arg(c.state.notKept.join(QStringLiteral(", "))),
                        MsgButtons::YesNoCancel, MsgIcon::Question);
        if (answer == MsgResult::Cancel)
            return false;
        if (answer == MsgResult::No)
            name = c.state.documentPath;
        else
            cd.fileName = QFileInfo(c.state.documentPath).absolutePath() + u'/';
    }
    if (!name.isEmpty()) {
        saved = writeByKind(c, name, text);
    } else if (!c.state.htmlMode) {
        cd.filter =
            QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|"
                           "Документ Word (*.docx)|*.docx|Документ OpenDocument (*.odt)|*.odt|");
        cd.filterIndex = 1;
        if (!c.ui.showSave())
            return false;
        name = cd.fileName;
        if (!writableKind(fileKind(name))) {
            c.ui.msgBox(
                QStringLiteral("Записать можно только файлы .txt, .rtf, .docx и .odt: "
                               "допишите к имени файла «.txt», «.rtf», «.docx» или «.odt»."),
                MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        saved = writeByKind(c, name, text);
    } else {
        cd.filter = QStringLiteral("Web - страницы (*.htm)|*.htm");
        cd.filterIndex = 1;
        if (!c.ui.showSave())
            return false;
        name = cd.fileName;
        if (writePlainText(c, name, text))
            saved = QByteArray();
    }
    // Only a document that reached its file counts as saved.
    if (!saved)
        return false;
    const bool formatted = !saved->isEmpty();
    setSavedState(c.state, c.tb.textDigest(), formatted, std::move(*saved));
    c.state.documentPath = name;
    c.state.notKept.clear(); // the file now holds what the document holds
    ++c.state.documentGeneration;
    showDocumentFile(c);
    c.window.documentFiled(name, false);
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
    // Print reports nothing, not even a printer that fails.
    (void)c.tb.selPrint(*c.ui.printer());
}
