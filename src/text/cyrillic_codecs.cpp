#include "text/cyrillic_codecs.h"

#include "text/codepages.h"
#include "text/cp1251.h"

namespace cyrillic {
namespace {

// Every code page maps each byte to a character of its own, none twice.
// KOI8-R, DOS 866 and Mac Cyrillic are among the code pages an RTF file can
// name, and their tables are those; ISO-8859-5 is not, and its table is
// here, after the standard.
// ISO/IEC 8859-5.
constexpr std::array<char16_t, 128> kIso88595 = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, // 80
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, // 90
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, // 98
    0x00A0, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, // A0
    0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x00AD, 0x040E, 0x040F, // A8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // B0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // B8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // C0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // C8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // D0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // E8
    0x2116, 0x0451, 0x0452, 0x0453, 0x0454, 0x0455, 0x0456, 0x0457, // F0
    0x0458, 0x0459, 0x045A, 0x045B, 0x045C, 0x00A7, 0x045E, 0x045F, // F8
};

// The largest character any upper half holds is below this; a direct
// table over them is small (under 10 KiB a code page) and fast.
constexpr char16_t kReverseEnd = 0x2600;

struct Reverse {
    std::array<unsigned char, kReverseEnd> byte{}; // 0: none
    explicit Reverse(const std::array<char16_t, 128>& high) {
        for (int i = 0; i < 128; ++i)
            byte[high[i]] = static_cast<unsigned char>(0x80 + i);
    }
    // The byte of u, or -1.
    int find(char16_t u) const {
        if (u < 0x80)
            return u;
        return u < kReverseEnd && byte[u] ? byte[u] : -1;
    }
};

// The upper half of a Windows code page's byte table.
std::array<char16_t, 128> upperHalfOf(int codePage) {
    const codepages::ByteTable table = codepages::byteTable(codePage);
    std::array<char16_t, 128> half{};
    for (int i = 0; i < 128; ++i)
        half[i] = table[0x80 + i];
    return half;
}

const Reverse& reverse(Codepage cp) {
    static const Reverse koi8r(upperHalf(Codepage::Koi8r)), cp866(upperHalf(Codepage::Cp866)),
        iso(kIso88595), mac(upperHalf(Codepage::MacCyrillic));
    switch (cp) {
    case Codepage::Koi8r:
        return koi8r;
    case Codepage::Cp866:
        return cp866;
    case Codepage::Iso88595:
        return iso;
    case Codepage::MacCyrillic:
    case Codepage::Windows1251: // has its own codec
        break;
    }
    return mac;
}

} // namespace

const std::array<char16_t, 128>& upperHalf(Codepage cp) {
    static const std::array<char16_t, 128> windows = upperHalfOf(1251), koi8r = upperHalfOf(20866),
                                           cp866 = upperHalfOf(866), mac = upperHalfOf(10007);
    switch (cp) {
    case Codepage::Windows1251:
        return windows;
    case Codepage::Koi8r:
        return koi8r;
    case Codepage::Cp866:
        return cp866;
    case Codepage::Iso88595:
        return kIso88595;
    case Codepage::MacCyrillic:
        break;
    }
    return mac;
}

QChar toUnicode(Codepage cp, unsigned char byte) {
    return byte < 0x80 ? QChar(byte) : QChar(upperHalf(cp)[byte - 0x80]);
}

int fromUnicode(Codepage cp, QChar ch) {
    if (cp == Codepage::Windows1251)
        return cp1251::fromUnicode(ch);
    return reverse(cp).find(ch.unicode());
}

QString decode(Codepage cp, QByteArrayView bytes) {
    if (cp == Codepage::Windows1251)
        return cp1251::decode(bytes);
    const std::array<char16_t, 128>& high = upperHalf(cp);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = s[i] < 0x80 ? char16_t(s[i]) : high[s[i] - 0x80];
    return out;
}

QByteArray encode(Codepage cp, QStringView text, bool* lossy) {
    if (cp == Codepage::Windows1251)
        return cp1251::encode(text, lossy);
    const Reverse& r = reverse(cp);
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    bool lost = false;
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = r.find(s[i]);
        if (b >= 0) {
            d[n++] = static_cast<char>(b);
            continue;
        }
        lost = true;
        d[n++] = '?';
        if (QChar::isHighSurrogate(s[i]) && i + 1 < text.size() && QChar::isLowSurrogate(s[i + 1]))
            ++i;
    }
    out.truncate(n);
    if (lossy)
        *lossy = lost;
    return out;
}

bool canEncode(Codepage cp, QStringView text) {
    if (cp == Codepage::Windows1251)
        return cp1251::canEncode(text);
    const Reverse& r = reverse(cp);
    for (QChar c : text)
        if (r.find(c.unicode()) < 0)
            return false;
    return true;
}

QString codepageName(Codepage cp) {
    switch (cp) {
    case Codepage::Windows1251:
        return QStringLiteral("Windows-1251");
    case Codepage::Koi8r:
        return QStringLiteral("KOI8-R");
    case Codepage::Cp866:
        return QStringLiteral("CP866");
    case Codepage::Iso88595:
        return QStringLiteral("ISO-8859-5");
    case Codepage::MacCyrillic:
        break;
    }
    return QStringLiteral("Mac Cyrillic");
}

} // namespace cyrillic
