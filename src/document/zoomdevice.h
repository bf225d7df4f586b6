#pragma once
// What the document's view is laid out for when it is magnified: the
// screen of a widget, with its resolution multiplied. A layout given this
// device sizes fonts, indents and pictures for it, so the view grows while
// the document, its formats and its printing stay exactly as they are.
#include <QPaintDevice>
#include <QPointer>
#include <QWidget>

class ZoomDevice : public QPaintDevice {
public:
    explicit ZoomDevice(QWidget* screenOf) : screenOf_(screenOf) {}
    void setFactor(double factor) { factor_ = factor; }
    double factor() const { return factor_; }
    // Never painted on: the view paints on its own widget.
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QPointer<QWidget> screenOf_;
    double factor_ = 1.0;
};
