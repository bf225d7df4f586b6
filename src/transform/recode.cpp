#include "transform/recode.h"

#include "text/cp1251.h"

#include <array>

namespace transform {

namespace {

using ByteMap = std::array<short, 128>; // upper-half byte -> Windows-1251 byte or -1

ByteMap dosMap() {
    ByteMap m{};
    auto run = [&](int from, int to, int winFrom) {
        for (int b = from; b <= to; ++b)
            m[b - 0x80] = short(winFrom + (b - from));
    };
    // The letters, as CP866 has them.
    run(0x80, 0x9F, 0xC0); // А..Я
    run(0xA0, 0xAF, 0xE0); // а..п
    run(0xE0, 0xEF, 0xF0); // р..я
    run(0xF0, 0xF0, 0xA8); // Ё
    run(0xF1, 0xF1, 0xB8); // ё
    // The box-drawing characters and the rest have no Windows-1251 form;
    // they take the remaining codes in order, so that the map stays one to
    // one and nothing turns into "?".
    run(0xB0, 0xD7, 0x80);
    run(0xD8, 0xD8, 0xBE);
    run(0xD9, 0xDF, 0xA9);
    run(0xF2, 0xF9, 0xB0);
    run(0xFA, 0xFA, 0xBF);
    run(0xFB, 0xFF, 0xB9);
    return m;
}

ByteMap koiMap() {
    ByteMap m{};
    // KOI8-R keeps the small letters at 0xC0 and the capitals at 0xE0, in
    // this order of its own.
    constexpr char16_t kOrder[] = u"юабцдефгхийклмнопярстужвьызшэщчъ";
    for (int i = 0; i < 32; ++i) {
        const QChar small(kOrder[i]);
        m[0xC0 - 0x80 + i] = short(cp1251::fromUnicode(small));
        m[0xE0 - 0x80 + i] = short(cp1251::fromUnicode(small.toUpper()));
    }
    m[0xB3 - 0x80] = 0xA8; // Ё
    m[0xA3 - 0x80] = 0xB8; // ё
    // The pseudographics and signs, one to one onto what is left.
    constexpr std::array<std::array<short, 2>, 62> kRest = {{
        {0x80, 0x94}, {0x81, 0x83}, {0x82, 0xAA}, {0x83, 0x8F}, {0x84, 0x90}, {0x85, 0xA9},
        {0x86, 0x93}, {0x87, 0x84}, {0x88, 0x92}, {0x89, 0x91}, {0x8A, 0x95}, {0x8B, 0xAF},
        {0x8C, 0xAC}, {0x8D, 0xAB}, {0x8E, 0xAD}, {0x8F, 0xAE}, {0x90, 0x80}, {0x91, 0x81},
        {0x92, 0x82}, {0x93, 0xB2}, {0x94, 0xBC}, {0x95, 0xBF}, {0x96, 0xB9}, {0x97, 0xB5},
        {0x98, 0xB1}, {0x99, 0xB0}, {0x9A, 0xBA}, {0x9B, 0xB3}, {0x9C, 0xB6}, {0x9D, 0xBB},
        {0x9E, 0xB7}, {0x9F, 0xB4}, {0xA0, 0x9D}, {0xA1, 0x8A}, {0xA2, 0xA5}, {0xA4, 0xA6},
        {0xA5, 0x99}, {0xA6, 0x88}, {0xA7, 0x87}, {0xA8, 0x8B}, {0xA9, 0xA4}, {0xAA, 0xA3},
        {0xAB, 0x98}, {0xAC, 0x8E}, {0xAD, 0x8D}, {0xAE, 0x8C}, {0xAF, 0x96}, {0xB0, 0x97},
        {0xB1, 0x9C}, {0xB2, 0x85}, {0xB4, 0x86}, {0xB5, 0x89}, {0xB6, 0xA1}, {0xB7, 0xA2},
        {0xB8, 0x9B}, {0xB9, 0x9F}, {0xBA, 0xA0}, {0xBB, 0x9A}, {0xBC, 0xBE}, {0xBD, 0xA7},
        {0xBE, 0x9E}, {0xBF, 0xBD},
    }};
    for (const auto& [koi, win] : kRest)
        m[koi - 0x80] = win;
    return m;
}

ByteMap isoMap() {
    // The published ISO-8859-5 mapping; whatever Windows-1251 lacks (the
    // control range 0x80-0x9F, 0x98 aside) has no entry.
    ByteMap m{};
    for (int b = 0x80; b <= 0xFF; ++b) {
        char16_t u;
        if (b <= 0xA0)
            u = char16_t(b);
        else if (b == 0xAD)
            u = 0x00AD; // soft hyphen
        else if (b == 0xF0)
            u = 0x2116; // №
        else if (b == 0xFD)
            u = 0x00A7; // §
        else
            u = char16_t(0x0360 + b); // Ё..џ
        m[b - 0x80] = short(cp1251::fromUnicode(QChar(u)));
    }
    return m;
}

const ByteMap* mapFor(int codePage) {
    static const ByteMap dos = dosMap(), koi = koiMap(), iso = isoMap();
    switch (codePage) {
    case kDos:
        return &dos;
    case kKoi:
        return &koi;
    case kIso:
        return &iso;
    default:
        return nullptr;
    }
}

} // namespace

int toWinByte(int codePage, int byte) {
    if (byte < 0x80 || byte > 0xFF)
        return byte;
    if (codePage == kWin)
        return byte;
    const ByteMap* m = mapFor(codePage);
    return m ? (*m)[byte - 0x80] : -1;
}

QString Recode(QStringView text, int from, int to) {
    if (from == to || from == kWin)
        return text.toString();
    const ByteMap* source = mapFor(from);
    const ByteMap* target = to == kWin ? nullptr : mapFor(to);
    if (!source || (to != kWin && !target))
        return text.toString();

    // What each upper-half character becomes, worked out once.
    std::array<QChar, 128> result;
    result.fill(QChar(u'?'));
    std::array<short, 256> fromWin;
    fromWin.fill(-1);
    if (target)
        for (int b = 0; b < 128; ++b)
            if ((*target)[b] >= 0)
                fromWin[(*target)[b]] = short(0x80 + b);
    for (int b = 0; b < 128; ++b) {
        const int win = (*source)[b];
        if (win < 0)
            continue;
        const int out = target ? fromWin[win] : win;
        if (out >= 0)
            result[b] = cp1251::toUnicode(static_cast<unsigned char>(out));
    }

    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            d[i] = c;
            continue;
        }
        const int code = cp1251::fromUnicode(c);
        d[i] = code >= 0x80 ? result[code - 0x80] : c;
    }
    return out;
}

bool looksLikeDos(QStringView text) {
    int dos = 0, win = 0;
    for (QChar c : text.first(qMin(text.size(), kDosSampleLength))) {
        switch (c.unicode()) {
        case u'®':
        case u'Ґ':
        case u'Ў':
        case u'ў':
        case u'Ј':
        case u'¤':
        case u'§':
            ++dos;
            break;
        case u'о':
        case u'е':
        case u'б':
        case u'в':
        case u'г':
        case u'д':
        case u'з':
            ++win;
            break;
        default:
            break;
        }
    }
    return dos > win;
}

} // namespace transform
