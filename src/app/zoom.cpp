/*
 * Turns menu items, a shortcut and the wheel into zoom changes on the document. Each path reads
 * the current percentage, has the step functions pick a neighbour from one fixed list, and hands
 * the result to setZoom. Nothing here keeps the zoom itself; the only state is the part of a wheel
 * turn not yet spent.
 */
#include "app/zoom.h"

#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace zoom {

namespace {
// Must stay ascending, with kMin first and kMax last: both searches take the first match.
constexpr std::array kSteps = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
} // namespace

// A zoom between steps goes to its nearest neighbour: from 105, in gives 110 and out gives 100.
int stepIn(int percent) {
    for (int s : kSteps)
        if (s > percent)
            return s;
    return kMax;
}

int stepOut(int percent) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < percent)
            return *it;
    return kMin;
}

int clamped(int percent) {
    return std::clamp(percent, kMin, kMax);
}

QString statusText(int percent) {
    return percent == 100 ? QString() : QStringLiteral("Масштаб %1 %").arg(percent);
}

} // namespace zoom

ZoomControl::ZoomControl(DocumentControl& tb, QWidget* window) : QObject(window), tb_(tb) {
    tb_.widget()->viewport()->installEventFilter(this);
    // Ctrl+= is Ctrl++ without Shift on keyboards where + shares its key.
    auto* equal = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), window);
    connect(equal, &QShortcut::activated, this, [this] { tb_.setZoom(zoom::stepIn(tb_.zoom())); });
}

QList<Command> ZoomControl::commands() {
    const QString view = QStringLiteral("view");
    // The handlers capture nothing and reach the document through the Context they are given.
    return {
        item(
            QStringLiteral("viewzoomin"), view, QStringLiteral("Увеличить"),
            [](Context& c) { c.tb.setZoom(zoom::stepIn(c.tb.zoom())); },
            QKeySequence(Qt::CTRL | Qt::Key_Plus)),
        item(
            QStringLiteral("viewzoomout"), view, QStringLiteral("Уменьшить"),
            [](Context& c) { c.tb.setZoom(zoom::stepOut(c.tb.zoom())); },
            QKeySequence(Qt::CTRL | Qt::Key_Minus)),
        item(
            QStringLiteral("viewzoomreset"), view, QStringLiteral("Обычный масштаб"),
            [](Context& c) { c.tb.setZoom(100); }, QKeySequence(Qt::CTRL | Qt::Key_0)),
    };
}

bool ZoomControl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWheelEvent*>(e);
    if (!(w->modifiers() & Qt::ControlModifier)) {
        // A part-turn made with Ctrl must not count towards a later one.
        wheel_ = 0;
        return false;
    }
    // One step a notch; a touchpad's small turns add up to notches.
    wheel_ += w->angleDelta().y();
    // With 100 held over, a turn of 50 makes 150: one step of 120, and 30 stays.
    while (wheel_ >= QWheelEvent::DefaultDeltasPerStep) {
        wheel_ -= QWheelEvent::DefaultDeltasPerStep;
        tb_.setZoom(zoom::stepIn(tb_.zoom()));
    }
    while (wheel_ <= -QWheelEvent::DefaultDeltasPerStep) {
        wheel_ += QWheelEvent::DefaultDeltasPerStep;
        tb_.setZoom(zoom::stepOut(tb_.zoom()));
    }
    w->accept();
    // Keeps the view from handling the same turn too.
    return true;
}
