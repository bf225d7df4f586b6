#include "app/screenfit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

// Moves a window that reaches past its screen's room back inside it, as
// far as it fits.
void moveWithinScreen(QWidget* w) {
    const QScreen* s = w->screen();
    if (!s)
        return;
    const QRect room = s->availableGeometry();
    QRect frame = w->frameGeometry();
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    if (frame.topLeft() != w->frameGeometry().topLeft())
        w->move(frame.topLeft());
}

// A window larger than its screen's room (its frame came after its size,
// or it moved to a smaller screen) is brought within it, close box and
// all. True when it had to be.
bool fitWithinScreen(QWidget* w) {
    const QScreen* s = w->screen();
    if (!s || !w->isVisible() || w->isMaximized() || w->isFullScreen())
        return false;
    const QRect room = s->availableGeometry();
    const QSize over = (w->frameGeometry().size() - room.size()).expandedTo(QSize(0, 0));
    if (over.isNull())
        return false;
    w->resize(w->size() - over);
    moveWithinScreen(w);
    return true;
}
