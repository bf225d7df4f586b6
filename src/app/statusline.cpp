/*
 * Presents the status label to screen readers as a status bar, giving its text with the blanks
 * collapsed as both name and value.
 */
#include "app/statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>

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

// Null for other objects leaves them to Qt's remaining factories.
QAccessibleInterface* statusLineAccessible(const QString&, QObject* object) {
    if (auto* line = qobject_cast<StatusLine*>(object))
        return new StatusLineAccessible(line);
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    // A local static is initialised once, so further status lines do not install the factory
    // again.
    static const bool accessible = [] {
        QAccessible::installFactory(statusLineAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("Label1"));
}
