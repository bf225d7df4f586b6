#pragma once
// Russian letters rewritten with Latin letters, digits and signs after one
// of three tables; every other character is copied. Replacements are never
// looked up again.
#include <QString>
#include <QStringView>

namespace transform {

enum class LatinStyle {
    Sms,   // letter by letter, for text messages
    Gamer, // imitating the shapes of the Cyrillic letters
    Fich,  // look-alike signs, capitals and small letters alike
};

QString transliterate(QStringView text, LatinStyle style);

} // namespace transform
