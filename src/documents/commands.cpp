#include "documents/commands.h"

#include "documents/encoding.h"
#include "documents/files.h"
#include "documents/pdf.h"

QList<Command> documentsCommands() {
    const QString file = QStringLiteral("mnufile");
    auto tool = [](const char* name, const char* tip, const char* icon, Handler h) {
        return barItem(QString::fromLatin1(name), QString::fromUtf8(tip), QString::fromLatin1(icon),
                       std::move(h));
    };
    QList<Command> list = {
        item(QStringLiteral("mnufilenew"), file, QStringLiteral("Новый"), mnufilenew,
             QKeySequence(Qt::CTRL | Qt::Key_N)),
        item(QStringLiteral("mnufilenewhtml"), file, QStringLiteral("Новый HTML"), mnufilenewhtml),
        item(QStringLiteral("mnufileopen"), file, QStringLiteral("Открыть"), mnufileopen,
             QKeySequence(Qt::CTRL | Qt::Key_O)),
        item(QStringLiteral("mnufilesave"), file, QStringLiteral("Сохранить"), mnufilesave,
             QKeySequence(Qt::CTRL | Qt::Key_T)),
        item(QStringLiteral("mnufileprint"), file, QStringLiteral("Печать"), mnufileprint,
             QKeySequence(Qt::CTRL | Qt::Key_P)),
        item(QStringLiteral("mnufilepreview"), file, QStringLiteral("Предварительный просмотр"),
             mnufilepreview),
        item(QStringLiteral("mnufilepdf"), file, QStringLiteral("Экспорт в PDF…"), mnufilepdf),
        tool("toolsnew", "Создать новый документ", "document-new", mnufilenew),
        tool("toolsopen", "Открыть документ", "document-open", mnufileopen),
        tool("ToolsSave", "Сохранить документ", "document-save", mnufilesave),
        // The print button has no action of its own; a user expects it to print.
        tool("toolsprint", "Печатать документ", "document-print", mnufileprint),
    };
    return list << encodingCommands();
}
