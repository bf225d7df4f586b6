#pragma once
// What an .odt says about formatting apart from its text: font faces,
// paragraph and text styles (common ones in styles.xml, automatic ones in
// content.xml), list styles.
#include "office/flow.h"
#include "office/labels.h"
#include "office/xml.h"

#include <QHash>
#include <QString>

#include <array>

namespace office::odt {

struct Style {
    QString parent;
    QString listStyle;
    CharProps ch;
    std::optional<double> percent; // a font size relative to the parent's
    ParaProps para;
};

struct ListLevel {
    NumberStyle style = NumberStyle::Bullet;
    QString prefix, suffix;
    QString followedBy = QStringLiteral("\t");
    int displayLevels = 1;
    int start = 1;
    ParaProps para;
};

using ListStyle = std::array<ListLevel, limits::kMaxListLevels>;

// The name the headings' outline numbering is kept under among the list
// styles; no list style of a file can have it.
inline const QString kOutlineStyle = QStringLiteral("\u0001outline");

class Styles {
public:
    // Reads the style definitions of a part (font faces, styles, list
    // styles); stops at the part's body, which it leaves unread.
    void read(XmlStream& x);
    CharProps charProps(const QString& paraStyle) const;
    CharProps textProps(const QString& textStyle, const CharProps& base) const;
    ParaProps paraProps(const QString& paraStyle) const;
    QString listStyleOf(const QString& paraStyle) const;
    const ListStyle* list(const QString& name) const;

private:
    void readStyle(XmlStream& x, bool isDefault);
    void readListStyle(XmlStream& x, bool outline);
    void readTextProps(XmlStream& x, Style& s) const;
    CharProps resolve(const QHash<QString, Style>& family, const QString& name,
                      CharProps base) const;

    QHash<QString, QString> fonts_;
    QHash<QString, Style> para_, text_;
    Style defaultPara_;
    QHash<QString, ListStyle> lists_;
};

} // namespace office::odt
