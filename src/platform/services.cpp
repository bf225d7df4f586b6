#include "platform/services.h"

#include <QRegularExpression>

QStringList qtNameFilters(const QString& filter) {
    // "desc|pattern|desc|pattern|" -> "desc (pattern pattern)" each: Qt reads
    // the patterns between the last brackets, separated by blanks, so the
    // patterns always come from the pattern part, ';' turned into blanks.
    static const QRegularExpression trailingBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1]
                                    .split(u';', Qt::SkipEmptyParts)
                                    .replaceInStrings(QStringLiteral(" "), QString())
                                    .join(u' ');
        if (desc.isEmpty() && pattern.isEmpty())
            continue;
        desc.remove(trailingBrackets);
        out << (desc.isEmpty() ? pattern : desc + QStringLiteral(" (") + pattern + u')');
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty()) // "*.exe" alone
        out << parts.last().trimmed();
    return out;
}
