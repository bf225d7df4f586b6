/*
 * Builds the command list for working with whole documents: the entries under mnufile, the toolbar
 * buttons, and the lists that the reopen, encoding and new-format code supply. Nothing is carried
 * out here; each entry only holds the handler to run later. New, open, save and print give their
 * menu entry and their button the same handler, so a change to that handler reaches both.
 */
#include "documents/commands.h"
#include "command/ids.h"

#include "documents/encoding.h"
#include "documents/files.h"
#include "documents/newformat.h"
#include "documents/pdf.h"
#include "documents/reopen.h"

QList<Command> documentsCommands() {
    const QString file = QStringLiteral("mnufile");
    // Tips are Cyrillic literals and need decoding as UTF-8, while icon names are plain ASCII, for
    // which Latin-1 is enough.
    auto tool = [](cmd::Id name, const char* tip, const char* icon, Handler h) {
        return barItem(name, QString::fromUtf8(tip), QString::fromLatin1(icon), std::move(h));
    };
    QList<Command> list = {
        item(cmd::mnufilenew, file, QStringLiteral("Новый"), mnufilenew,
             QKeySequence(Qt::CTRL | Qt::Key_N)),
        item(cmd::mnufilenewhtml, file, QStringLiteral("Новый HTML"), mnufilenewhtml),
        item(QStringLiteral("mnufileopen"), file, QStringLiteral("Открыть"), mnufileopen,
             QKeySequence(Qt::CTRL | Qt::Key_O)),
    };
    // Appended between two parts so that these entries follow Open and precede Save in the
    // returned list.
    list << reopenCommands();
    list << QList<Command>{
        item(cmd::mnufilesave, file, QStringLiteral("Сохранить"), mnufilesave,
             QKeySequence(Qt::CTRL | Qt::Key_T)),
        item(QStringLiteral("mnufileprint"), file, QStringLiteral("Печать"), mnufileprint,
             QKeySequence(Qt::CTRL | Qt::Key_P)),
        item(QStringLiteral("mnufilepreview"), file, kPreviewTitle, mnufilepreview),
        item(QStringLiteral("mnufilepdf"), file, QStringLiteral("Экспорт в PDF…"), mnufilepdf),
        tool(cmd::toolsnew, "Создать новый документ", "document-new", mnufilenew),
        tool(cmd::toolsopen, "Открыть документ", "document-open", mnufileopen),
        tool(cmd::ToolsSave, "Сохранить документ", "document-save", mnufilesave),
        // The print button has no action of its own; a user expects it to print.
        tool(cmd::toolsprint, "Печатать документ", "document-print", mnufileprint),
    };
    return list << encodingCommands() << newFormatCommands();
}
