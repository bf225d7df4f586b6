/*
 * Builds the table that ties each editing command's name, parent, caption and shortcut to its
 * handler, and holds the line sort behind one of the bar's buttons. Most handlers come from the
 * other editing sources and run later, with the Context they are given then. The sort reads the
 * selection, works on a copy under a progress report and touches the document only in its last
 * step.
 */
#include "editing/commands.h"
#include "command/ids.h"

#include "editing/clipboard.h"
#include "editing/find.h"
#include "editing/formatting.h"
#include "editing/sortlines.h"
#include "editing/undo.h"
#include "platform/progress.h"

#include <optional>

// Lines that compare equal keep their order: "b", "A", "a" become "A", "a", "b" under a Russian or
// English locale, as the two spellings of a tie.
void toolsAZ(Context& ctx) {
    // Nothing selected means nothing to sort; unlike editreplace, this does not fall back to the
    // whole document.
    if (ctx.tb.selLength() == 0)
        return;
    // Held to the end of the function, so the report also covers putting the text back.
    const std::unique_ptr<Progress> progress =
        ctx.ui.startProgress(QStringLiteral("Сортировка строк…"));
    // The selection read as the document holds it, with a paragraph
    // separator for each break, spares a copy of it with CR LF breaks.
    const QTextCursor sel = ctx.tb.cursorFor(ctx.tb.selStart(), ctx.tb.selLength());
    // Sorted on the side: a Cancel leaves the document as it was.
    std::optional<QString> sorted = runCancellable<QString>(
        *progress, [text = sel.selectedText(), locale = QLocale()](WorkTicket&) {
            // Text and locale are captured by value when the lambda is made, so the work reads
            // neither the cursor nor the document. The ticket is not looked at: the sort has no
            // stopping point of its own.
            return sortParagraphs(text, locale);
        });
    // This tests for a missing result, not for an empty text.
    if (!sorted)
        return;
    // Told before the text goes in, since that is the work still left; the length counts UTF-16
    // units of the sorted text.
    progress->lastStage(sorted->size() >= kLongStage);
    // Replaces whatever is selected at this moment, so nothing between reading the selection and
    // this line may move it.
    ctx.tb.setSelText(*sorted);
}

QList<Command> editingCommands() {
    const QString edit = QStringLiteral("edit");
    // Undo and redo share one handler between menu and bar, while the bar's cut and copy have
    // their own, which take the focus first. The two size box entries share a caption but not a
    // handler: in an HTML document Combo1choice writes a font tag, whereas Combo1enter sets the
    // selection's size in either mode.
    QList<Command> list{
        item(QStringLiteral("Editundo"), edit, QStringLiteral("Отмена"), Editundo,
             QKeySequence(Qt::CTRL | Qt::Key_Z)),
        item(QStringLiteral("editredo"), edit, QStringLiteral("Вернуться"), editredo,
             QKeySequence(Qt::Key_F4)),
        item(cmd::editcut, edit, QStringLiteral("Вырезать"), editcut,
             QKeySequence(Qt::CTRL | Qt::Key_X)),
        item(cmd::editcopy, edit, QStringLiteral("Копировать"), editcopy,
             QKeySequence(Qt::CTRL | Qt::Key_C)),
        item(cmd::editpaste, edit, QStringLiteral("Вставить"), editpaste,
             QKeySequence(Qt::CTRL | Qt::Key_V)),
        item(QStringLiteral("Editfind"), edit, QStringLiteral("Найти"), Editfind,
             QKeySequence(Qt::CTRL | Qt::Key_F)),
        item(QStringLiteral("editreplace"), edit, QStringLiteral("Заменить все"), editreplace),
        item(QStringLiteral("editselectall"), edit, QStringLiteral("Выделить все"), editselectall,
             QKeySequence(Qt::CTRL | Qt::Key_A)),

        item(QStringLiteral("formatselfontcolor"), QStringLiteral("formatsel"),
             QStringLiteral("Цвет шрифта"), formatselfontcolor),
        item(cmd::formatclean, QStringLiteral("formatting"), QStringLiteral("Очистить формат"),
             formatclean),

        // The window runs this whenever the document loses the focus.
        item(cmd::recordundo, kToolbar, QString(), recordundo),

        barItem(cmd::toolsundo, QStringLiteral("Отмена"), QStringLiteral("edit-undo"), Editundo),
        barItem(cmd::toolsredo, QStringLiteral("Повторить"), QStringLiteral("edit-redo"), editredo),
        barItem(cmd::toolscut, QStringLiteral("Вырезать"), QStringLiteral("edit-cut"), toolscut),
        barItem(cmd::toolscopy, QStringLiteral("Копировать"), QStringLiteral("edit-copy"),
                toolscopy),
        barItem(cmd::toolspaste, QStringLiteral("Вставить"), QStringLiteral("edit-paste"),
                toolspaste),
        barItem(cmd::toolsfind, QStringLiteral("Найти"), QStringLiteral("edit-find"), toolsfind),
        barItem(cmd::Combo3choice, QStringLiteral("Шрифт"), QString(), Combo3choice),
        barItem(cmd::Combo1choice, QStringLiteral("Размер шрифта"), QString(), Combo1choice),
        barItem(cmd::Combo1enter, QStringLiteral("Размер шрифта"), QString(), Combo1enter),
        barItem(cmd::Command13, QStringLiteral("Жирный"), QStringLiteral("format-text-bold"),
                Command13),
        barItem(cmd::Command14, QStringLiteral("Курсив"), QStringLiteral("format-text-italic"),
                Command14),
        barItem(cmd::Command15, QStringLiteral("Почеркнутый"),
                QStringLiteral("format-text-underline"), Command15),
        barItem(cmd::Command20, QStringLiteral("Перечеркнутый"),
                QStringLiteral("format-text-strikethrough"), Command20),
        barItem(cmd::Command8, QStringLiteral("Выравнять по левому краю"),
                QStringLiteral("format-justify-left"), Command8),
        barItem(cmd::Command9, QStringLiteral("Выравнять по центру"),
                QStringLiteral("format-justify-center"), Command9),
        barItem(cmd::Command10, QStringLiteral("Выравнять по правому краю"),
                QStringLiteral("format-justify-right"), Command10),
        barItem(cmd::Command4, QStringLiteral("Сдвинуть влево"),
                QStringLiteral("format-indent-less"), Command4),
        barItem(cmd::Command3, QStringLiteral("Сдвинуть вправо"),
                QStringLiteral("format-indent-more"), Command3),
        barItem(cmd::toolsAZ, QStringLiteral("Сортировка по возрастанию"),
                QStringLiteral("view-sort-ascending"), toolsAZ),
        barItem(cmd::toolsmark, QStringLiteral("Оформить в виде списка"),
                QStringLiteral("format-list-unordered"), toolsmark),
    };
    return list;
}
