#pragma once
// Access keys of the menus: the underlined letter that Alt (in the menu bar)
// or the letter alone (in an open menu) chooses. The captions themselves
// stay as they are; only the text the menus show carries the marker.
#include <QSet>
#include <QString>

class QAction;

class AccessKeys {
public:
    // The menu text for the next caption of one menu: "&" before the first
    // letter not yet taken in this menu, the first letters of the words
    // tried first. A literal "&" is doubled. When every letter is taken the
    // caption gets no access key rather than a second one of the same.
    QString menuText(const QString& caption);

private:
    QSet<QChar> taken_;
};

// The caption a menu text stands for: the marker taken out, "&&" as "&".
QString captionOfMenuText(const QString& text);
// The caption a menu or item shows.
QString captionOf(const QAction* action);
