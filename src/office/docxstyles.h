#pragma once
// What a .docx says about formatting apart from its text: the document
// defaults and styles (styles.xml), list definitions (numbering.xml), the
// theme's fonts; and the reading of run and paragraph properties that the
// body shares with them.
#include "office/flow.h"
#include "office/labels.h"
#include "office/xml.h"

#include <QHash>
#include <QString>

#include <array>

namespace office::docx {

// A paragraph's list, as its style or its own properties name it.
struct NumRef {
    std::optional<int> numId;
    std::optional<int> ilvl;
    // A drop cap: a frame that holds the first letters of the paragraph
    // after it.
    bool dropCap = false;
};

struct Theme {
    QString major, minor;
};

// Reads the w:rPr just started, to its end.
void readRunProps(XmlStream& x, CharProps& out, const Theme& theme, QString* charStyle = nullptr);
// Reads the w:pPr just started, to its end.
void readParaProps(XmlStream& x, ParaProps& out, NumRef& num, QString* paraStyle = nullptr);

struct Style {
    QString basedOn;
    CharProps ch;
    ParaProps para;
    NumRef num;
};

class Styles {
public:
    void read(XmlStream& x, const Theme& theme);
    // Defaults, then the style's basedOn chain from its root down.
    CharProps charProps(const QString& paraStyle, const QString& charStyle);
    ParaProps paraProps(const QString& paraStyle);
    NumRef numbering(const QString& paraStyle);
    const QString& defaultParagraphStyle() const { return defaultPara_; }

private:
    std::vector<const Style*> chain(const QString& id) const;

    QHash<QString, Style> styles_;
    CharProps defaultsCh_;
    ParaProps defaultsPara_;
    QString defaultPara_;
    QHash<QString, CharProps> charCache_;
};

struct Level {
    int start = 1;
    NumberStyle style = NumberStyle::Decimal;
    QString text = QStringLiteral("%1.");
    QString suffix = QStringLiteral("\t");
    bool legal = false;
    ParaProps para;
    CharProps ch;
};

class Numbering {
public:
    void read(XmlStream& x, const Theme& theme);
    // The label of the next item of list `numId` at level `ilvl` (counting
    // it), with the level's indents and label formatting; false when the
    // list is not defined or is numId 0, "no list".
    bool next(int numId, int ilvl, QString& label, ParaProps& para, CharProps& ch);

private:
    struct Abstract {
        std::array<Level, limits::kMaxListLevels> levels;
    };
    struct Num {
        int abstractId = 0;
        QHash<int, int> startOverride;
        bool used = false;
    };
    struct Counters {
        std::array<int, limits::kMaxListLevels> value{};
        std::array<bool, limits::kMaxListLevels> seen{};
    };
    QHash<int, Abstract> abstracts_;
    QHash<int, Num> nums_;
    QHash<int, Counters> counters_; // by abstract list
};

Theme readTheme(XmlStream& x);

// A colour given as RRGGBB; invalid for "auto" and for what cannot be read.
QColor hexColor(QStringView v);

} // namespace office::docx
