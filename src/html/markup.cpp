#include "html/markup.h"

#include <QStringList>

#include <cfenv>
#include <cmath>

namespace html {

QString HtmlColorText(quint32 bgr) {
    // Six digits read blue, green, red; HTML wants them the other way round.
    const QString digits = QString::number(bgr & 0xFFFFFFu, 16).toUpper().rightJustified(6, u'0');
    return u'#' + digits.mid(4, 2) + digits.mid(2, 2) + digits.mid(0, 2);
}

QString pageTemplate() {
    return QStringLiteral("<html>\r<head>\r<title>Введите здесь заголовок Вашей страницы</title>\r"
                          "</head>\r\r<body>\r</body>\r</html>");
}

QString listItems(const QString& s) {
    QString out;
    if (s.isEmpty())
        return out;
    const auto pieces = QStringView(s).split(u'\r');
    out.reserve(s.size() + pieces.size() * 10);
    for (QStringView piece : pieces) {
        out += QLatin1String("<li>");
        out += piece;
        out += QLatin1String("</li>\r");
    }
    return out;
}

qint64 tableMarkupLength(int rows, int columns) {
    const qint64 r = qMax(rows, 0), c = qMax(columns, 0);
    // "<table>" CR, per row "<tr>" CR, "<td></td>" CR per cell, "</tr>" CR CR,
    // and "</table>".
    return 8 + r * (5 + 10 * c + 7) + 8;
}

QString tableMarkup(int rows, int columns) {
    QString out;
    out.reserve(tableMarkupLength(rows, columns));
    out += QLatin1String("<table>\r");
    for (int r = 0; r < rows; ++r) {
        out += QLatin1String("<tr>\r");
        for (int c = 0; c < columns; ++c)
            out += QLatin1String("<td></td>\r");
        out += QLatin1String("</tr>\r\r");
    }
    out += QLatin1String("</table>");
    return out;
}

QString escapeAttribute(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar ch : value) {
        switch (ch.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QString pictureTag(const QString& fileTitle, int widthTwips, int heightTwips) {
    // No blank before "width=" and before "alt=": that is the tag as the
    // menu has always written it.
    return QLatin1String("<img src=\"") + escapeAttribute(fileTitle) + QLatin1String("\"width=\"") +
           QString::number(widthTwips) + QLatin1String("\" height=\"") +
           QString::number(heightTwips) + QLatin1String("\" border=\"0\"alt=\"") +
           QStringLiteral("Комментарий") + QLatin1String("\">");
}

std::optional<qint64> roundToWhole(double value, qint64 min, qint64 max) {
    if (!std::isfinite(value))
        return std::nullopt;
    // The default rounding mode rounds halves to the even neighbour.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    if (r < double(min) || r > double(max))
        return std::nullopt;
    return qint64(r);
}

} // namespace html
