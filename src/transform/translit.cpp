#include "transform/translit.h"

#include <array>

namespace transform {

namespace {

// One line per letter, in alphabetical order (Ё after Е): the capital's and
// the small letter's replacement for text messages, then for the gamer
// style, then the one replacement of the word styling.
struct Row {
    const char* smsCapital;
    const char* smsSmall;
    const char* gamerCapital;
    const char* gamerSmall;
    const char* fich;
};

constexpr std::array<Row, 33> kRows = {{
    {"A", "a", "A", "a", "@"},           // А
    {"B", "b", "B", "b", "b"},           // Б
    {"V", "v", "B", "B", "V"},           // В
    {"G", "g", "r", "r", "r"},           // Г
    {"D", "d", "D", "g", "d"},           // Д
    {"E", "e", "E", "e", "E"},           // Е
    {"YO", "yo", "E", "e", "yO"},        // Ё
    {"G", "g", "}|{", "]|[", "J"},       // Ж
    {"Z", "z", "3", "3", "3"},           // З
    {"I", "i", "u", "u", "u"},           // И
    {"J", "j", "u", "j", "y"},           // Й
    {"K", "k", "K", "k", "k"},           // К
    {"L", "l", "/\\", "/\\", "JI"},      // Л
    {"M", "m", "M", "m", "M"},           // М
    {"N", "n", "H", "H", "H"},           // Н
    {"O", "o", "O", "o", "0"},           // О
    {"P", "p", "/7", "n", "/7"},         // П
    {"R", "r", "P", "P", "R"},           // Р
    {"S", "s", "C", "c", "7"},           // С
    {"T", "t", "T", "T", "T"},           // Т
    {"U", "u", "y", "y", "y"},           // У
    {"F", "f", "0|0", "0|0", "F"},       // Ф
    {"H", "h", "x", "x", "}{"},          // Х
    {"C", "c", "C", "c", "TH"},          // Ц
    {"CH", "ch", "4", "4", "4"},         // Ч
    {"SH", "sh", "SH", "sh", "6"},       // Ш
    {"SH'", "sh'", "SH", "sh'", "LII."}, // Щ
    {"", "", "", "", ""},                // Ъ
    {"I", "i", "bI", "bI", "bI"},        // Ы
    {"'", "'", "b", "b", "b"},           // Ь
    {"E", "e", "E", "e", "E"},           // Э
    {"YU", "yu", "}0", "}0", "U"},       // Ю
    {"YA", "ya", "R", "R", "ya"},        // Я
}};

// The row of a Russian letter and whether it is the capital; -1 for any
// other character.
inline int rowOf(char16_t u, bool& capital) {
    if (u == u'Ё' || u == u'ё') {
        capital = u == u'Ё';
        return 6;
    }
    if (u >= u'А' && u <= u'Я') {
        capital = true;
        const int i = u - u'А';
        return i < 6 ? i : i + 1;
    }
    if (u >= u'а' && u <= u'я') {
        capital = false;
        const int i = u - u'а';
        return i < 6 ? i : i + 1;
    }
    return -1;
}

const char* replacement(const Row& r, bool capital, LatinStyle style) {
    switch (style) {
    case LatinStyle::Sms:
        return capital ? r.smsCapital : r.smsSmall;
    case LatinStyle::Gamer:
        return capital ? r.gamerCapital : r.gamerSmall;
    case LatinStyle::Fich:
        break;
    }
    return r.fich;
}

} // namespace

QString transliterate(QStringView text, LatinStyle style) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (QChar c : text) {
        bool capital = false;
        const int row = rowOf(c.unicode(), capital);
        if (row < 0) {
            out += c;
            continue;
        }
        for (const char* p = replacement(kRows[row], capital, style); *p; ++p)
            out += QLatin1Char(*p);
    }
    return out;
}

} // namespace transform
