#include "transform/cipher.h"

#include "text/cp1251.h"
#include "transform/rearrange.h"

#include <array>

namespace transform {

namespace {

// 255 places: every Windows-1251 code but the blank's, in order.
constexpr int kPlaces = 255;
constexpr int placeOf(int code) {
    return code < 0x20 ? code : code - 1;
}
constexpr int codeOf(int place) {
    return place < 0x20 ? place : place + 1;
}

// Stand-ins for places the encrypted text cannot show as themselves:
// places below 0 (-1 down to -kOddShift) and the line feed and carriage
// return, which the document would take for line breaks.
constexpr char16_t kBelowZero = 0x2421; // -1 is U+2421, -2 U+2422, ...
constexpr char16_t kLineFeed = 0x240A;  // ␊
constexpr char16_t kReturn = 0x240D;    // ␍

QChar showPlace(int place) {
    if (place < 0)
        return QChar(char16_t(kBelowZero - 1 - place));
    const int code = codeOf(place);
    if (code == '\n')
        return QChar(kLineFeed);
    if (code == '\r')
        return QChar(kReturn);
    return cp1251::toUnicode(static_cast<unsigned char>(code));
}

// The place a character of encrypted text shows, or kPlaces when it shows
// none (a character encryption does not write).
int readPlace(QChar c) {
    const char16_t u = c.unicode();
    if (u == kLineFeed)
        return placeOf('\n');
    if (u == kReturn)
        return placeOf('\r');
    if (u >= kBelowZero && u < kBelowZero + kOddShift)
        return -1 - (u - kBelowZero);
    const int code = cp1251::fromUnicode(c);
    if (code < 0 || code == 0x20 || code == '\n' || code == '\r')
        return kPlaces;
    return placeOf(code);
}

struct Tables {
    // Encryption: a character's code to what it becomes, per word parity.
    std::array<std::array<QChar, 256>, 2> down;
    Tables() {
        for (int parity = 0; parity < 2; ++parity) {
            const int shift = parity == 0 ? kEvenShift : kOddShift;
            for (int code = 0; code < 256; ++code)
                down[parity][code] = code == 0x20 ? QChar(u' ') : showPlace(placeOf(code) - shift);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

bool hasFrame(QStringView text) {
    const qsizetype n = kFrameLength;
    if (text.size() < 2 * n)
        return false;
    const QStringView first = text.first(n);
    return text.sliced(n, n) == first && text.last(n) == first;
}

std::optional<QString> decryptExact(QStringView text) {
    if (!hasFrame(text))
        return std::nullopt;
    QString plain = decrypt(text);
    if (encrypt(plain) != text)
        return std::nullopt;
    return plain;
}

bool isEncrypted(QStringView text) {
    return decryptExact(text).has_value();
}

QString encrypt(QStringView text) {
    if (text.isEmpty())
        return {};
    const QByteArray codes = cp1251::encode(reversed(text));
    const Tables& t = tables();
    QString body(codes.size(), Qt::Uninitialized);
    QChar* d = body.data();
    int parity = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<unsigned char>(codes[i]);
        if (code == 0x20) {
            parity ^= 1;
            d[i] = QChar(kBlankSubstitute);
        } else {
            d[i] = t.down[parity][code];
        }
    }
    const QString frame = body.first(qMin<qsizetype>(kFrameLength, body.size()));
    return frame + body + frame;
}

QString decrypt(QStringView text) {
    if (text.size() < 2 * kFrameLength)
        return {};
    const QStringView body = text.sliced(kFrameLength, text.size() - 2 * kFrameLength);
    QString plain(body.size(), Qt::Uninitialized);
    QChar* d = plain.data();
    int parity = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QChar(kBlankSubstitute) || c == u' ') {
            parity ^= 1;
            d[i] = u' ';
            continue;
        }
        const int place = readPlace(c) + (parity == 0 ? kEvenShift : kOddShift);
        // What encryption never writes is copied as it stands.
        d[i] = place < kPlaces ? cp1251::toUnicode(static_cast<unsigned char>(codeOf(place))) : c;
    }
    return reversed(plain);
}

QString toggleCipher(QStringView text) {
    if (text.isEmpty())
        return {};
    if (std::optional<QString> plain = decryptExact(text))
        return *std::move(plain);
    return encrypt(text);
}

} // namespace transform
