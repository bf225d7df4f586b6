#include "documents/open.h"

#include "command/ids.h"

#include "platform/busycursor.h"
#include "platform/progress.h"
#include "text/filemessages.h"
#include "text/fileread.h"
#include "text/memoryroom.h"

#include <QFileInfo>
#include <QLocale>

#include <new>
#include <optional>
#include <utility>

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

void setSavedState(AppState& state, TextDigest text, bool formatted, QByteArray rtf) {
    state.savedText = text;
    state.formattedFile = formatted;
    state.savedRtf = std::move(rtf);
}

IoResult openDocument(Context& c, const QString& path, OpenOrigin origin,
                      const OpenOptions& options) {
    const bool recovering = origin == OpenOrigin::Recovery;
    // A text still going in behind the screen is the document until this
    // one has been read.
    c.tb.finishLoading();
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
        const std::unique_ptr<Progress> progress =
            c.ui.startProgress(QStringLiteral("Открытие файла…"));
        // Read whole before anything changes: a file that cannot be read,
        // or whose read the user stops, leaves the document, its mode and
        // its title as they were.
        QByteArray data;
        std::optional<textfile::Decoded> decoded;
        if (recovering) {
            data = options.recovered->rtf;
        } else {
            std::optional<FileRead> read =
                runCancellable<FileRead>(*progress, [&path](WorkTicket& t) {
                    return readDocumentFile(path, kMaxDocumentFileBytes,
                                            [&t](qint64 done, qint64 size) {
                                                t.done = done;
                                                t.total = size;
                                                return !t.stop;
                                            });
                });
            if (!read)
                return IoResult::failure(filemessages::readStopped());
            if (!*read)
                return fail(IoResult::failure(filemessages::cannotRead(path, read->error)));
            data = std::move(read->value);
            how = readAs(path, data);
            if (options.encoding)
                how = how == ReadAs::Page ? ReadAs::Page : ReadAs::Text;
        }
        // Known better once read: a file of short lines needs far more.
        if (const qint64 need = memoryToHold(data), room = availableMemory(); need > room)
            return noRoom(need, room);
        // Plain text is decoded while the box can still be cancelled.
        if (!recovering && (how == ReadAs::Text || how == ReadAs::Page)) {
            const bool page = how == ReadAs::Page;
            // The worker owns the bytes; the document never needs them again.
            QByteArray own = std::exchange(data, QByteArray());
            decoded = runCancellable<textfile::Decoded>(
                *progress,
                [bytes = std::move(own), page, as = options.encoding](WorkTicket&) mutable {
                    textfile::Decoded text =
                        as ? textfile::decodeAs(bytes, *as) : textfile::decode(bytes, page);
                    // The bytes go before the text goes into the document.
                    bytes = QByteArray();
                    return text;
                });
            if (!decoded)
                return IoResult::failure(filemessages::readStopped());
        }
        progress->lastStage();
        if (!recovering)
            c.window.documentLeaving();
        const CommandScope scope(c.tb);
        if (decoded) {
            c.tb.loadText(path, std::move(*decoded));
            loaded = IoResult::success();
        } else {
            loaded = c.tb.loadData(path, data, how);
        }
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
        setSavedState(c.state, TextDigest(), formatted, QByteArray());
    } else if (c.tb.isLoading()) {
        // A big text still going in is saved as it will stand once it is
        // in: nothing can change it meanwhile.
        setSavedState(c.state, TextDigest(), formatted, QByteArray());
        c.tb.whenLoaded([&state = c.state, &tb = c.tb, formatted] {
            setSavedState(state, tb.textDigest(), formatted,
                          formatted ? tb.textRTF() : QByteArray());
        });
    } else {
        BusyCursor busy;
        setSavedState(c.state, c.tb.textDigest(), formatted,
                      formatted ? c.tb.textRTF() : QByteArray());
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
