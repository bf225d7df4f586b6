#include "about/commands.h"

#include "about/links.h"

QList<Command> aboutCommands() {
    const QString help = QStringLiteral("help");
    return {
        item(
            QStringLiteral("helpdoc"), help, QStringLiteral("Помощь"),
            [](Context& ctx) { helpdoc(ctx.ui); }, QKeySequence(Qt::Key_F1)),
        item(QStringLiteral("helpabout"), help, QStringLiteral("О программе"), helpabout,
             QKeySequence(Qt::CTRL | Qt::Key_F1)),
        item(
            QStringLiteral("helpsite"), help, QStringLiteral("Посетить сайт автора"),
            [](Context& ctx) { helpsite(ctx.ui); }, QKeySequence(Qt::SHIFT | Qt::Key_F1)),
        item(
            QStringLiteral("helpmail"), help, QStringLiteral("Написать автору письмо"),
            [](Context& ctx) { helpmail(ctx.ui); },
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)),
    };
}
