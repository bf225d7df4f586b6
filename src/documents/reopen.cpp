/*
 * Rereads the current document's file from the disk in an encoding picked from a submenu. Each
 * item holds one encoding and passes it to reopenIn, which checks the file, asks the save question
 * and hands the path to openDocument.
 */
#include "documents/reopen.h"

#include "documents/open.h"
#include "documents/savequestion.h"

#include "command/ids.h"

using textfile::Encoding;

namespace {

bool reopenable(const QString& path) {
    return documentFileIsPlainText(path);
}

} // namespace

void reopenIn(Context& c, Encoding e) {
    if (!reopenable(c.state.documentPath))
        return;
    // An edited document is not thrown away unasked; a Yes saves it first,
    // and then the file read again is the one just written.
    if (!mayReplaceDocument(askToSave(c)))
        return;
    const QString path = c.state.documentPath;
    // The answer may have run a save, so the path is read after it and checked again: the file
    // opened is the one the document has now.
    if (!reopenable(path))
        return;
    OpenOptions options;
    options.encoding = e;
    (void)openDocument(c, path, OpenOrigin::Reopen, options);
}

QList<Command> reopenCommands() {
    const QString menu = cmd::reopencode;
    const struct {
        const char* name;
        const char* caption;
        Encoding encoding;
    } items[] = {
        {"reopencode1251", "Windows-1251", Encoding::Cp1251},
        {"reopencodekoi8r", "KOI8-R", Encoding::Koi8r},
        {"reopencodecp866", "CP866", Encoding::Cp866},
        {"reopencodeiso88595", "ISO-8859-5", Encoding::Iso88595},
        {"reopencodemaccyrillic", "Mac Cyrillic", Encoding::MacCyrillic},
        {"reopencodeutf8", "UTF-8", Encoding::Utf8},
        {"reopencodeutf16", "UTF-16", Encoding::Utf16Le},
    };
    QList<Command> list = {submenu(cmd::reopencode, QStringLiteral("mnufile"),
                                   QStringLiteral("Открыть заново в кодировке"))};
    for (const auto& i : items) {
        // Copied out because the command runs long after this function returns, when the local
        // table is gone.
        const Encoding e = i.encoding;
        list << item(QString::fromLatin1(i.name), menu, QString::fromLatin1(i.caption),
                     [e](Context& c) { reopenIn(c, e); });
    }
    return list;
}
