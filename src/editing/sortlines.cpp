#include "editing/sortlines.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// One sort key per item, then a stable sort of indexes over the keys: far
// cheaper than collating the same pair of strings again and again.
void sortByCollation(const QStringList& items, const QLocale& locale,
                     std::vector<qsizetype>& order) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(items.size()));
    for (const QString& s : items)
        keys.push_back(collator.sortKey(s));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
}

// The C locale collates by code point and takes no notice of the case
// setting, so there the case-folded texts are compared instead.
void sortByFolding(const QStringList& items, std::vector<qsizetype>& order) {
    std::vector<QString> folded;
    folded.reserve(size_t(items.size()));
    for (const QString& s : items)
        folded.push_back(s.toCaseFolded());
    std::stable_sort(order.begin(), order.end(), [&folded](qsizetype a, qsizetype b) {
        return folded[size_t(a)] < folded[size_t(b)];
    });
}

} // namespace

QStringList sortedNoCase(QStringList items, const QLocale& locale) {
    if (items.size() < 2)
        return items;
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (locale.language() == QLocale::C)
        sortByFolding(items, order);
    else
        sortByCollation(items, locale, order);
    QStringList out;
    out.reserve(items.size());
    for (qsizetype i : order)
        out.append(std::move(items[i]));
    return out;
}

QString sortLines(const QString& text, const QLocale& locale) {
    return sortedNoCase(text.split(QLatin1Char('\n')), locale).join(QLatin1Char('\n'));
}
