/*
 * Registers the editing commands, tying names, captions, icons and shortcuts to handlers, and
 * holds the line sort, which joins the document to sortParagraphs. Menu items carry a parent menu
 * and some a shortcut; bar controls carry a tip and, except for the combo boxes, an icon. Handlers
 * get the document, window and dialogs through the Context passed when they run, so building the
 * list touches none of them.
 */
#include "editing/commands.h"

#include "editing/clipboard.h"
#include "editing/find.h"
#include "editing/formatting.h"
#include "editing/sortlines.h"
#include "editing/undo.h"
#include "platform/busycursor.h"

// Replaces the selection with its sorted paragraphs in a single setSelText call. Lines "b", "a",
// "C" come back as "a", "b", "C", as letter case is ignored.
void toolsAZ(Context& ctx) {
    // With nothing selected the text stays as it is; unlike editreplace, the sort does not fall
    // back to the whole document.
    if (ctx.tb.selLength() == 0)
        return;
    // Lives until the function returns, so it spans both the sort and the write-back.
    BusyCursor busy;
    // The selection read as the document holds it, with a paragraph
    // separator for each break, spares a copy of it with CR LF breaks.
    const QTextCursor sel = ctx.tb.cursorFor(ctx.tb.selStart(), ctx.tb.selLength());
    // selectedText gives a QString of its own, with U+2029 between paragraphs, so the sort is
    // finished before setSelText changes the document under the cursor.
    ctx.tb.setSelText(sortParagraphs(sel.selectedText()));
}

// Menu and bar entries may share a handler, as undo and redo do, or differ: toolscut and toolscopy
// focus the document, then call the menu's handlers. Combo1choice and Combo1enter share a tip but
// not a rule: in HTML mode the first wraps the selection in a font tag, while the second sets the
// font size in either mode.
QList<Command> editingCommands() {
    // Parent of the first eight items only; font colour and clear-format name their own parents.
    // setMode enables and disables formatclean by name, so a rename here must be made there too.
    const QString edit = QStringLiteral("edit");
    QList<Command> list{
        item(QStringLiteral("Editundo"), edit, QStringLiteral("Отмена"), Editundo,
             QKeySequence(Qt::CTRL | Qt::Key_Z)),
        item(QStringLiteral("editredo"), edit, QStringLiteral("Вернуться"), editredo,
             QKeySequence(Qt::Key_F4)),
        item(QStringLiteral("editcut"), edit, QStringLiteral("Вырезать"), editcut,
             QKeySequence(Qt::CTRL | Qt::Key_X)),
        item(QStringLiteral("editcopy"), edit, QStringLiteral("Копировать"), editcopy,
             QKeySequence(Qt::CTRL | Qt::Key_C)),
        item(QStringLiteral("editpaste"), edit, QStringLiteral("Вставить"), editpaste,
             QKeySequence(Qt::CTRL | Qt::Key_V)),
        item(QStringLiteral("Editfind"), edit, QStringLiteral("Найти"), Editfind,
             QKeySequence(Qt::CTRL | Qt::Key_F)),
        item(QStringLiteral("editreplace"), edit, QStringLiteral("Заменить все"), editreplace),
        item(QStringLiteral("editselectall"), edit, QStringLiteral("Выделить все"), editselectall,
             QKeySequence(Qt::CTRL | Qt::Key_A)),

        item(QStringLiteral("formatselfontcolor"), QStringLiteral("formatsel"),
             QStringLiteral("Цвет шрифта"), formatselfontcolor),
        item(QStringLiteral("formatclean"), QStringLiteral("formatting"),
             QStringLiteral("Очистить формат"), formatclean),

        // The window runs this whenever the document loses the focus.
        item(QStringLiteral("recordundo"), kToolbar, QString(), recordundo),

        barItem(QStringLiteral("toolsundo"), QStringLiteral("Отмена"), QStringLiteral("edit-undo"),
                Editundo),
        barItem(QStringLiteral("toolsredo"), QStringLiteral("Повторить"),
                QStringLiteral("edit-redo"), editredo),
        barItem(QStringLiteral("toolscut"), QStringLiteral("Вырезать"), QStringLiteral("edit-cut"),
                toolscut),
        barItem(QStringLiteral("toolscopy"), QStringLiteral("Копировать"),
                QStringLiteral("edit-copy"), toolscopy),
        barItem(QStringLiteral("toolspaste"), QStringLiteral("Вставить"),
                QStringLiteral("edit-paste"), toolspaste),
        barItem(QStringLiteral("toolsfind"), QStringLiteral("Найти"), QStringLiteral("edit-find"),
                toolsfind),
        barItem(QStringLiteral("Combo3choice"), QStringLiteral("Шрифт"), QString(), Combo3choice),
        barItem(QStringLiteral("Combo1choice"), QStringLiteral("Размер шрифта"), QString(),
                Combo1choice),
        barItem(QStringLiteral("Combo1enter"), QStringLiteral("Размер шрифта"), QString(),
                Combo1enter),
        barItem(QStringLiteral("Command13"), QStringLiteral("Жирный"),
                QStringLiteral("format-text-bold"), Command13),
        barItem(QStringLiteral("Command14"), QStringLiteral("Курсив"),
                QStringLiteral("format-text-italic"), Command14),
        barItem(QStringLiteral("Command15"), QStringLiteral("Почеркнутый"),
                QStringLiteral("format-text-underline"), Command15),
        barItem(QStringLiteral("Command20"), QStringLiteral("Перечеркнутый"),
                QStringLiteral("format-text-strikethrough"), Command20),
        barItem(QStringLiteral("Command8"), QStringLiteral("Выравнять по левому краю"),
                QStringLiteral("format-justify-left"), Command8),
        barItem(QStringLiteral("Command9"), QStringLiteral("Выравнять по центру"),
                QStringLiteral("format-justify-center"), Command9),
        barItem(QStringLiteral("Command10"), QStringLiteral("Выравнять по правому краю"),
                QStringLiteral("format-justify-right"), Command10),
        barItem(QStringLiteral("Command4"), QStringLiteral("Сдвинуть влево"),
                QStringLiteral("format-indent-less"), Command4),
        barItem(QStringLiteral("Command3"), QStringLiteral("Сдвинуть вправо"),
                QStringLiteral("format-indent-more"), Command3),
        barItem(QStringLiteral("toolsAZ"), QStringLiteral("Сортировка по возрастанию"),
                QStringLiteral("view-sort-ascending"), toolsAZ),
        barItem(QStringLiteral("toolsmark"), QStringLiteral("Оформить в виде списка"),
                QStringLiteral("format-list-unordered"), toolsmark),
    };
    return list;
}
