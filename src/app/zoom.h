#pragma once
// The view's zoom: the View menu's three items, Ctrl+wheel over the
// document and Ctrl+= beside Ctrl++. Only the view is magnified (see
// DocumentControl::setZoom).
#include "command/command.h"

#include <QList>
#include <QObject>

namespace zoom {
inline constexpr int kMin = 50;
inline constexpr int kMax = 400;
// The next step up or down from a zoom, within kMin..kMax.
int stepIn(int percent);
int stepOut(int percent);
// A zoom read from the settings, brought within kMin..kMax (100 when it
// is not a number at all).
int clamped(int percent);
// What the status line says of a zoom; empty at 100 %.
QString statusText(int percent);
} // namespace zoom

class ZoomControl : public QObject {
public:
    // window: where Ctrl+= is heard; the wheel is heard over the
    // document's view.
    ZoomControl(DocumentControl& tb, QWidget* window);

    // viewzoomin, viewzoomout, viewzoomreset.
    QList<Command> commands();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    DocumentControl& tb_;
    int wheel_ = 0; // wheel turned short of a whole notch
};
