#pragma once
// List labels as text: a number in the style a numbering definition names.
#include <QString>
#include <QStringView>

namespace office {

enum class NumberStyle {
    Decimal,
    DecimalZero,
    LowerLetter,
    UpperLetter,
    LowerRoman,
    UpperRoman,
    LowerCyrillic,
    UpperCyrillic,
    Bullet,
    None
};

// Word's w:numFmt values ("decimal", "lowerRoman", "russianLower", ...).
NumberStyle numberStyleFromDocx(QStringView name);
// ODF's style:num-format values ("1", "a", "A", "i", "I", "а", "А", "").
NumberStyle numberStyleFromOdf(QStringView name);

// The number n (1 and up) written in the style; letters run a..z, aa..zz.
QString formatNumber(int n, NumberStyle style);

} // namespace office
