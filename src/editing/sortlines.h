#pragma once
// Line sorting: the lines of a text in ascending order by the locale.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Sorts items alphabetically by the locale's collation without regard to
// letter case, as the platform's sorted lists order their items. Items that
// compare equal keep their order.
QStringList sortedNoCase(QStringList items, const QLocale& locale = QLocale());

// Cuts text at every line feed (a carriage return before it stays with its
// line), sorts the lines as sortedNoCase does and joins them again with a
// line feed between each two.
QString sortLines(const QString& text, const QLocale& locale = QLocale());

// sortLines for a text as the document holds it, each paragraph break a
// paragraph separator (U+2029): the same result as sortLines gives for the
// text with each separator written as CR LF, without that copy of it.
QString sortParagraphs(QStringView text, const QLocale& locale = QLocale());

// The collation keys the sort gives each text in a locale other than C:
// the one ICU writes, and the one the sort writes itself where it can
// (std::nullopt where it leaves the text to ICU). Where both exist they
// must be the same bytes.
struct CollationKeys {
    QByteArray icu;
    std::optional<QByteArray> own;
};
std::vector<CollationKeys> collationKeys(const QStringList& texts, const QLocale& locale);
