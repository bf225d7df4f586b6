#include "documents/open.h"

#include "command/ids.h"

#include "platform/busycursor.h"
#include "text/filemessages.h"
#include "text/fileread.h"
#include "text/memoryroom.h"

#include <QFileInfo>

#include <QLocale>

#include <new>

namespace {

QString sizeText(const std::optional<double>& size) {
    return size ? QLocale().toString(*size, 'g', 6) : QString();
}

} // namespace

void setDocumentMode(Context& c, bool html) {
    c.state.htmlMode = html;
    c.window.setMenuEnabled(cmd::htm, html);
    for (const cmd::Id name : {cmd::formatfichi, cmd::formatclean, cmd::formatcode})
        c.window.setMenuEnabled(name, !html);
    c.window.setTitle(html ? QStringLiteral("Quillet HTML Mode") : QStringLiteral("Quillet"));
}

bool documentFileIsPlainText(const QString& path) {
    if (path.isEmpty())
        return false;
    const FileKind kind = fileKind(path);
    return kind != FileKind::Rtf && kind != FileKind::Docx && kind != FileKind::Odt;
}

void showDocumentFile(Context& c) {
    const QString& path = c.state.documentPath;
    c.window.setMenuEnabled(cmd::reopencode, documentFileIsPlainText(path));
}

void setSavedState(AppState& state, QString text, bool formatted, QByteArray rtf) {
    state.savedText = std::move(text);
    state.formattedFile = formatted;
    state.savedRtf = std::move(rtf);
}

IoResult openDocument(Context& c, const QString& path, OpenOrigin origin,
                      const OpenOptions& options) {
    const bool recovering = origin == OpenOrigin::Recovery;
    Q_ASSERT(!recovering || options.recovered);
    const auto fail = [&](IoResult r) {
        if (options.reportFailure && !recovering)
            c.ui.msgBox(r.error, MsgButtons::Ok, MsgIcon::Critical);
        return r;
    };

    // A file the memory cannot hold as a document is refused before it is
    // read: running out part way would end the program and take the
    // document at hand with it.
    const qint64 bytes = recovering ? options.recovered->rtf.size() : QFileInfo(path).size();
    const auto noRoom = [&](qint64 need, qint64 room) {
        return fail(IoResult::failure(
            QStringLiteral("Недостаточно памяти, чтобы открыть файл «%1»: нужно около %2, "
                           "а свободно %3.")
                .arg(path, memoryText(need), memoryText(room))));
    };
    if (const qint64 need = memoryToOpen(bytes), room = availableMemory(); need > room)
        return noRoom(need, room);

    IoResult loaded;
    ReadAs how = ReadAs::Rich;
    try {
        BusyCursor busy;
        // Read whole before anything changes: a file that cannot be read
        // leaves the document, its mode and its title as they were.
        QByteArray data;
        if (recovering) {
            data = options.recovered->rtf;
        } else {
            FileRead read = readDocumentFile(path);
            if (!read)
                return fail(IoResult::failure(filemessages::cannotRead(path, read.error)));
            data = std::move(read.value);
            how = readAs(path, data);
            if (options.encoding)
                how = how == ReadAs::Page ? ReadAs::Page : ReadAs::Text;
        }
        // Known better once read: a file of short lines needs far more.
        if (const qint64 need = memoryToHold(data), room = availableMemory(); need > room)
            return noRoom(need, room);
        if (!recovering)
            c.window.documentLeaving();
        const CommandScope scope(c.tb);
        loaded = c.tb.loadData(path, data, how, options.encoding);
    } catch (const std::bad_alloc&) {
        return fail(IoResult::failure(
            QStringLiteral("Недостаточно памяти, чтобы открыть файл «%1».").arg(path)));
    }
    if (!loaded)
        return fail(loaded);

    const FileKind kind = fileKind(path);
    setDocumentMode(c, recovering ? options.recovered->htmlMode : kind == FileKind::Htm);
    if (recovering)
        c.tb.setTextFormat(options.recovered->format);

    // The saved state is what is on the disk: the document as just read.
    // A recovered copy was never saved, so closing asks about it.
    const bool package = !recovering && (how == ReadAs::Docx || how == ReadAs::Odt);
    const bool formatted = kind == FileKind::Rtf || kind == FileKind::Docx ||
                           kind == FileKind::Odt || package || (!recovering && how == ReadAs::Rich);
    c.state.notKept = package ? c.tb.packageInfo().notKept : QStringList();
    if (recovering) {
        setSavedState(c.state, QString(), formatted, QByteArray());
    } else {
        BusyCursor busy;
        setSavedState(c.state, c.tb.text(), formatted, formatted ? c.tb.textRTF() : QByteArray());
    }
    c.state.documentPath = path;
    ++c.state.documentGeneration;
    showDocumentFile(c);
    // The open and save dialogs start at the document's file.
    if (!path.isEmpty())
        c.ui.cd().fileName = path;
    if (!recovering)
        c.window.documentFiled(path, true);
    c.window.setSizeComboText(sizeText(c.tb.selFontSize()));

    if (!recovering && !c.tb.loadNotice().isEmpty())
        c.ui.msgBox(c.tb.loadNotice(), MsgButtons::Ok, MsgIcon::Exclamation);
    // The DOS recode follows a file the user opens; at start-up it runs once
    // the window is ready, and a recovered copy had it already. A file read
    // again in an encoding the user named is read as asked.
    if ((origin == OpenOrigin::Dialog || origin == OpenOrigin::Drop ||
         origin == OpenOrigin::Recent) &&
        c.window.isChecked(cmd::setprogDOS2WIN))
        c.window.runCommand(cmd::autocode);
    return loaded;
}
