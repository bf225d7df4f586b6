#include "text/cp1251.h"

#include <array>

namespace cp1251 {
namespace {

// Upper half of the code page, 0x80..0xFF, after the published mapping;
// 0x98 is unassigned there and reads as U+0098.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Reverse map over the whole BMP would waste memory; the characters of the
// upper half lie in a few small ranges, so a 64 K table of bytes is simple
// and fast enough (64 KiB, built once).
struct Reverse {
    std::array<unsigned char, 65536> byte{};
    std::array<bool, 65536> has{};
    Reverse() {
        for (int i = 0; i < 128; ++i) {
            byte[i] = static_cast<unsigned char>(i);
            has[i] = true;
        }
        for (int i = 0; i < 64; ++i) {
            has[kHigh[i]] = true;
            byte[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
        }
        for (int i = 0; i < 64; ++i) { // 0xC0..0xFF: А..я
            has[0x0410 + i] = true;
            byte[0x0410 + i] = static_cast<unsigned char>(0xC0 + i);
        }
    }
};

const Reverse& reverse() {
    static const Reverse r;
    return r;
}

} // namespace

QChar toUnicode(unsigned char b) {
    if (b < 0x80)
        return QChar(b);
    if (b >= 0xC0)
        return QChar(char16_t(0x0410 + (b - 0xC0)));
    return QChar(kHigh[b - 0x80]);
}

int fromUnicode(QChar ch) {
    const Reverse& r = reverse();
    return r.has[ch.unicode()] ? r.byte[ch.unicode()] : -1;
}

namespace {
struct Forward {
    std::array<char16_t, 256> ch{};
    Forward() {
        for (int b = 0; b < 256; ++b)
            ch[b] = toUnicode(static_cast<unsigned char>(b)).unicode();
    }
};
} // namespace

QString decode(QByteArrayView bytes) {
    static const Forward table;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = table.ch[s[i]];
    return out;
}

QByteArray encode(QStringView text, bool* lossy) {
    const Reverse& r = reverse();
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    bool lost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (r.has[u]) {
            d[n++] = static_cast<char>(r.byte[u]);
            continue;
        }
        lost = true;
        d[n++] = '?';
        // A character beyond the BMP is one '?', not two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    out.truncate(n);
    if (lossy)
        *lossy = lost;
    return out;
}

bool canEncode(QStringView text) {
    const Reverse& r = reverse();
    for (QChar c : text)
        if (!r.has[c.unicode()])
            return false;
    return true;
}

} // namespace cp1251
