/*
 * Holds the logic that does not depend on how dialogs are shown: reading filter texts, wording
 * launch failures and tidying font names. The one-argument shellOpen() supplies the standard
 * message and passes on to the virtual overload, which does the launch; openOrReport() enters by
 * the same path.
 */
#include "platform/services.h"

#include <QRegularExpression>
#include <QSet>

QStringList qtNameFilters(const QString& filter) {
    // "desc|pattern|desc|pattern|" -> "desc (pattern pattern)" each: Qt reads
    // the patterns between the last brackets, separated by blanks, so the
    // patterns always come from the pattern part, ';' turned into blanks.
    static const QRegularExpression trailingBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Walks whole pairs: "Text|*.txt;*.doc|" splits into three parts, gives "Text (*.txt *.doc)",
    // and the empty last part is left over.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        // Programs are told by their permissions, not their names.
        const QString pattern = parts[i + 1].trimmed() == kProgramsPattern
                                    ? QStringLiteral("*")
                                    : parts[i + 1]
                                          .split(u';', Qt::SkipEmptyParts)
                                          .replaceInStrings(QStringLiteral(" "), QString())
                                          .join(u' ');
        if (desc.isEmpty() && pattern.isEmpty())
            continue;
        // Drops patterns already written in the description, so "Text (*.txt)" does not end up
        // with two bracketed lists.
        desc.remove(trailingBrackets);
        out << (desc.isEmpty() ? pattern : desc + QStringLiteral(" (") + pattern + u')');
    }
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty()) // "*.exe" alone
        out << parts.last().trimmed();
    return out;
}

bool isProgramsFilter(const QString& filter, int n) {
    const QStringList parts = filter.split(u'|');
    // Filter n has its pattern at part 2n - 1, so the second is at index 3. Widening before the
    // multiplication avoids int overflow.
    const qsizetype at = 2 * qsizetype(n) - 1;
    return n >= 1 && at < parts.size() && parts[at].trimmed() == kProgramsPattern;
}

QString launchFailedMessage(const QString& target, const QString& reason) {
    if (reason.isEmpty())
        return QStringLiteral("Не удалось открыть «%1». Откройте его вручную.").arg(target);
    // Both values are filled in by one call, so a "%2" inside the target is not taken for the
    // reason's place.
    return QStringLiteral("Не удалось открыть «%1»: %2. Откройте его вручную.").arg(target, reason);
}

bool Services::shellOpen(const QString& target) {
    // The target is captured by copy because the message may be built after this call has
    // returned.
    return shellOpen(
        target, [target](const QString& reason) { return launchFailedMessage(target, reason); });
}

void openOrReport(Services& ui, const QString& target) {
    (void)ui.shellOpen(target);
}

QString withoutFoundry(QString family) {
    // Anchored at the end, so just a closing tag goes: "Nimbus Roman [urw]" becomes "Nimbus
    // Roman".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    return family.remove(foundry);
}

QStringList distinctFamilies(const QStringList& families) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& name : families) {
        const QString f = withoutFoundry(name);
        // Compares without regard to case and keeps the first spelling in input order; names that
        // are nothing but a tag are dropped.
        if (!f.isEmpty() && !seen.contains(f.toCaseFolded())) {
            seen.insert(f.toCaseFolded());
            out << f;
        }
    }
    return out;
}
