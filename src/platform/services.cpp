#include "platform/services.h"

QStringList qtNameFilters(const QString& filter) {
    // "desc|pattern|desc|pattern|" -> "desc (pattern)" each; a lone pattern
    // (no description) is its own description.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed().replace(u';', u' ');
        if (desc.isEmpty() && pattern.isEmpty())
            continue;
        if (desc.contains(u'(') || desc == pattern)
            out << (desc.contains(pattern) ? desc : desc + QStringLiteral(" (") + pattern + u')');
        else
            out << desc + QStringLiteral(" (") + pattern + u')';
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty()) // "*.exe" alone
        out << parts.last().trimmed();
    return out;
}
