#pragma once
// Line sorting: the lines of a text in ascending order by the locale.
#include <QLocale>
#include <QString>
#include <QStringList>

// Sorts items alphabetically by the locale's collation without regard to
// letter case, as the platform's sorted lists order their items. Items that
// compare equal keep their order.
QStringList sortedNoCase(QStringList items, const QLocale& locale = QLocale());

// Cuts text at every line feed (a carriage return before it stays with its
// line), sorts the lines as sortedNoCase does and joins them again with a
// line feed between each two.
QString sortLines(const QString& text, const QLocale& locale = QLocale());
