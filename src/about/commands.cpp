#include "about/commands.h"

#include "about/form2.h"
#include "about/links.h"

#include <QScreen>

namespace {

// A box opens over the window it belongs to, centred on it, and within
// the screen: left to the window manager, a tool window lands in a
// corner of the screen, far from where the user is looking.
void placeOver(QWidget* box, const QWidget* window) {
    if (!window)
        return;
    QRect frame(QPoint(), box->frameGeometry().size());
    frame.moveCenter(window->frameGeometry().center());
    if (const QScreen* s = window->screen()) {
        const QRect room = s->availableGeometry();
        frame.moveRight(qMin(frame.right(), room.right()));
        frame.moveBottom(qMin(frame.bottom(), room.bottom()));
        frame.moveLeft(qMax(frame.left(), room.left()));
        frame.moveTop(qMax(frame.top(), room.top()));
    }
    box->move(frame.topLeft());
}

// Shows the about box without a modal wait, or brings it forward.
void helpabout(Context& ctx) {
    auto* box = qobject_cast<Form2*>(ctx.window.ownedWindow(QStringLiteral("Form2")));
    if (box && box->isVisible()) {
        box->raise();
        box->activateWindow();
        return;
    }
    if (!box) {
        box = new Form2(ctx.ui, ctx.state, ctx.window.widget());
        ctx.window.adoptWindow(QStringLiteral("Form2"), box);
    }
    // Opening draws from the program's generator without seeding it.
    box->load(ctx.state.random.next());
    placeOver(box, ctx.window.widget());
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace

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
