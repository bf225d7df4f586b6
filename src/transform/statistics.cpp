#include "transform/statistics.h"

namespace transform {

TextStats countText(QStringView text) {
    TextStats s;
    if (text.isEmpty())
        return s;
    std::uint64_t blanks = 0, returns = 0;
    for (QChar c : text) {
        blanks += c == u' ';
        returns += c == u'\r';
    }
    s.characters = std::uint64_t(text.size());
    s.withoutBlanks = s.characters - blanks;
    s.paragraphs = returns + 1;
    // Whatever stands between blanks or line breaks is a word, empty
    // pieces between adjacent blanks included.
    s.words = blanks + returns + 1;
    return s;
}

QString statisticsMessage(const TextStats& s) {
    return QStringLiteral("Символов - ") + QString::number(s.characters) +
           QStringLiteral("\rСимволов(без пробелов) - ") + QString::number(s.withoutBlanks) +
           QStringLiteral("\rСлов - ") + QString::number(s.words) + QStringLiteral("\rАбзацев - ") +
           QString::number(s.paragraphs);
}

} // namespace transform
