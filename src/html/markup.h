#pragma once
// The markup the HTML menu writes: fixed texts and the few that are built
// from a value. Text in, text out; the commands put the results into the
// document.
#include <QString>
#include <QStringView>

#include <optional>

namespace html {

// A colour value 0x00BBGGRR as HTML colour text: "#" and six upper-case
// hexadecimal digits, red first. Always seven characters.
QString HtmlColorText(quint32 bgr);

// The page template; its lines are joined by a single CR.
QString pageTemplate();

// One list item per CR-separated piece of s, each "<li>" piece "</li>" CR.
// An empty s gives no items and an empty text.
QString listItems(const QString& s);

// An empty table of rows by columns (negative counts count as none).
QString tableMarkup(int rows, int columns);
// The length tableMarkup would have, computed without building it.
qint64 tableMarkupLength(int rows, int columns);

// The picture tag for a file title and an outer size in twips. The title is
// written as attribute text, so quotes and angle brackets in it cannot end
// the attribute.
QString pictureTag(const QString& fileTitle, int widthTwips, int heightTwips);

// "&", "<", ">" and '"' as character entities.
QString escapeAttribute(const QString& value);

// A number rounded to the nearest whole number, a half to the even
// neighbour; nothing when the result lies outside [min, max] or the value
// is not finite.
std::optional<qint64> roundToWhole(double value, qint64 min, qint64 max);

} // namespace html
