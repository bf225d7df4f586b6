/*
 * Draws a one-line label as two parts, one at each edge, when its text holds a wide enough run of
 * blanks, and otherwise leaves the painting to QLabel. It also gives screen readers the line's
 * spokenText() in place of the padded text, through a factory installed by the first StatusLine
 * constructed.
 */
#include "app/statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return static_cast<StatusLine*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusLineAccessible(const QString&, QObject* object) {
    if (auto* line = qobject_cast<StatusLine*>(object))
        return new StatusLineAccessible(line);
    // Null tells Qt that this factory does not handle the object, so that it goes on to others.
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // A static local is initialised once, so further status lines do not install the factory
    // again.
    static const bool accessible = [] {
        QAccessible::installFactory(statusLineAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("Label1"));
}

void StatusLine::paintEvent(QPaintEvent* e) {
    // The widest run of blanks parts the line.
    const QString t = text();
    // For "Ln 1    Col 2" the single blank at 2 is beaten by the four at 4, giving gapAt 4 and
    // gapLength 4, and so the parts "Ln 1" and "Col 2". Between runs of equal length the first
    // wins.
    qsizetype gapAt = -1, gapLength = 0;
    for (qsizetype i = 0; i < t.size();) {
        qsizetype j = i;
        while (j < t.size() && t[j] == u' ')
            ++j;
        if (j - i > gapLength) {
            gapAt = i;
            gapLength = j - i;
        }
        // A run of blanks is skipped whole; on any other character j equals i, and the step of one
        // keeps the loop moving.
        i = j == i ? i + 1 : j;
    }
    const QRect room = contentsRect();
    const QFontMetrics m(font());
    // One or two blanks count as ordinary spacing. The parts then stay empty, as one does when the
    // run opens or ends the text, and QLabel paints the line.
    const QString left = gapLength > 2 ? t.left(gapAt) : QString();
    const QString right = gapLength > 2 ? t.mid(gapAt + gapLength) : QString();
    // A line too narrow for both parts shows what fits, right-aligned, as
    // a label does.
    if (left.isEmpty() || right.isEmpty() ||
        m.horizontalAdvance(left) + m.horizontalAdvance(QStringLiteral("    ")) +
                m.horizontalAdvance(right) >
            room.width()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, left);
    p.drawText(room, Qt::AlignRight | Qt::AlignVCenter, right);
}
