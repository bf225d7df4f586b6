#include "text/textfile.h"

#include "text/cp1251.h"

#include <cstring>

namespace textfile {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The first byte of 0x80 or more, eight bytes at a time; size when none.
qsizetype firstHighByte(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return i;
    return n;
}

bool startsWith(QByteArrayView bytes, const char* mark, qsizetype size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), mark, size_t(size)) == 0;
}

// The page's meta charset is looked for this far in; a page names its
// encoding before anything that needs it, near the top of its head.
constexpr qsizetype kMetaWindow = 4096;

std::optional<Encoding> encodingNamed(QByteArrayView name) {
    const QByteArray n = name.toByteArray().toLower();
    if (n == "utf-8" || n == "utf8")
        return Encoding::Utf8;
    if (n == "windows-1251" || n == "cp1251" || n == "x-cp1251" || n == "win-1251")
        return Encoding::Cp1251;
    return std::nullopt;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':';
}

// UTF-16 code units to text: a surrogate without its partner and an odd
// last byte each read as U+FFFD.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian, bool* invalid) {
    const qsizetype units = bytes.size() / 2;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    QString out(units + (bytes.size() % 2), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const int hi = bigEndian ? 0 : 1;
    const int lo = 1 - hi;
    for (qsizetype i = 0; i < units; ++i)
        d[i] = char16_t((s[2 * i + hi] << 8) | s[2 * i + lo]);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = d[i];
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(d[i + 1])) {
            ++i;
            continue;
        }
        d[i] = kReplacement;
        *invalid = true;
    }
    if (bytes.size() % 2) {
        d[units] = kReplacement;
        *invalid = true;
    }
    return out;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF)
// decoded, or std::nullopt when the bytes are not UTF-8. Qt's fast decoder
// turns whatever is not UTF-8 into U+FFFD; only a text that holds one, as
// few real texts do, needs the strict check after it.
std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter) && !bytes.isValidUtf8())
        return std::nullopt;
    return text;
}

// How far the quick look at a file's first non-ASCII bytes goes.
constexpr qsizetype kHead = 4096;

// The head of a file is valid UTF-8 as far as it goes: a form cut off at
// its end counts as whole, since the rest of it lies beyond.
bool validUtf8Head(QByteArrayView head) {
    qsizetype end = head.size();
    // Step back over the continuation bytes and lead of a last form.
    for (qsizetype k = 0; k < 4 && end > 0; ++k) {
        const auto c = static_cast<unsigned char>(head[end - 1]);
        if ((c & 0xC0) != 0x80) {
            if (c >= 0xC0)
                --end;
            break;
        }
        --end;
    }
    return head.first(end).isValidUtf8();
}

// UTF-8 of the text with each CR LF as `b`, in one pass.
QByteArray toUtf8(QStringView text, LineBreak b, bool mark) {
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    // The exact size first: a short pass, and no room asked for that the
    // text never fills.
    qsizetype size = mark ? 3 : 0;
    for (qsizetype i = 0; i < n; ++i)
        size += s[i] < 0x80 ? 1 : s[i] < 0x800 ? 2 : 3;
    QByteArray out(size, Qt::Uninitialized);
    auto* d = reinterpret_cast<unsigned char*>(out.data());
    qsizetype w = 0;
    if (mark) {
        d[w++] = 0xEF;
        d[w++] = 0xBB;
        d[w++] = 0xBF;
    }
    const bool keepCrLf = b == LineBreak::CrLf;
    const unsigned char single = b == LineBreak::Lf ? '\n' : '\r';
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = s[i];
        if (u < 0x80) {
            if (u == u'\r' && !keepCrLf && i + 1 < n && s[i + 1] == u'\n') {
                d[w++] = single;
                ++i;
            } else {
                d[w++] = static_cast<unsigned char>(u);
            }
        } else if (u < 0x800) {
            d[w++] = static_cast<unsigned char>(0xC0 | (u >> 6));
            d[w++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            if (QChar::isSurrogate(u)) {
                if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                    u = QChar::surrogateToUcs4(char16_t(u), s[++i]);
                    d[w++] = static_cast<unsigned char>(0xF0 | (u >> 18));
                    d[w++] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
                    d[w++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
                    d[w++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
                    continue;
                }
                u = kReplacement; // a lone half has no UTF-8 form
            }
            d[w++] = static_cast<unsigned char>(0xE0 | (u >> 12));
            d[w++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            d[w++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    out.truncate(w);
    return out;
}

// Each CR LF of the bytes as `b`, in place. Only for encodings in which
// CR and LF bytes stand for nothing but themselves (ASCII, UTF-8).
void convertBreaks8(QByteArray& bytes, LineBreak b) {
    if (b == LineBreak::CrLf)
        return;
    char* p = bytes.data();
    const qsizetype n = bytes.size();
    const void* first = std::memchr(p, '\r', size_t(n));
    if (!first)
        return;
    qsizetype w = static_cast<const char*>(first) - p;
    for (qsizetype r = w; r < n; ++r) {
        if (p[r] == '\r' && r + 1 < n && p[r + 1] == '\n') {
            p[w++] = b == LineBreak::Lf ? '\n' : '\r';
            ++r;
        } else {
            p[w++] = p[r];
        }
    }
    bytes.truncate(w);
}

QByteArray encodeUtf16(QStringView text, const Format& f) {
    const bool big = f.encoding == Encoding::Utf16Be;
    QByteArray out;
    out.resize((text.size() + 1) * 2);
    auto* d = reinterpret_cast<unsigned char*>(out.data());
    qsizetype w = 0;
    auto put = [&](char16_t u) {
        d[w++] = static_cast<unsigned char>(big ? u >> 8 : u & 0xFF);
        d[w++] = static_cast<unsigned char>(big ? u & 0xFF : u >> 8);
    };
    if (f.mark)
        put(0xFEFF);
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = s[i];
        if (u == u'\r' && i + 1 < n && s[i + 1] == u'\n' && f.lineBreak != LineBreak::CrLf) {
            put(f.lineBreak == LineBreak::Lf ? u'\n' : u'\r');
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u)) {
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                put(u);
                put(s[++i]);
                continue;
            }
            u = kReplacement; // a lone half has no UTF-16 form
        }
        put(u);
    }
    out.truncate(w);
    return out;
}

} // namespace

std::optional<Encoding> metaCharset(QByteArrayView bytes) {
    const QByteArray head = bytes.first(qMin(bytes.size(), kMetaWindow)).toByteArray().toLower();
    qsizetype at = 0;
    while ((at = head.indexOf("<meta", at)) >= 0) {
        const qsizetype end = head.indexOf('>', at);
        const QByteArrayView tag =
            QByteArrayView(head).sliced(at, (end < 0 ? head.size() : end) - at);
        at += 5;
        qsizetype c = tag.indexOf("charset");
        if (c < 0)
            continue;
        c += 7;
        while (c < tag.size() &&
               (tag[c] == ' ' || tag[c] == '\t' || tag[c] == '\n' || tag[c] == '\r'))
            ++c;
        if (c >= tag.size() || tag[c] != '=')
            continue;
        ++c;
        while (c < tag.size() && (tag[c] == ' ' || tag[c] == '"' || tag[c] == '\''))
            ++c;
        qsizetype e = c;
        while (e < tag.size() && isNameChar(tag[e]))
            ++e;
        if (const auto named = encodingNamed(tag.sliced(c, e - c)))
            return named;
    }
    return std::nullopt;
}

Detected detectEncoding(QByteArrayView bytes, bool html) {
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return {Encoding::Utf8, true};
    if (startsWith(bytes, "\xFF\xFE", 2))
        return {Encoding::Utf16Le, true};
    if (startsWith(bytes, "\xFE\xFF", 2))
        return {Encoding::Utf16Be, true};
    const qsizetype high = firstHighByte(bytes);
    if (high == bytes.size()) {
        // ASCII reads the same either way; only a page's word decides
        // what the text becomes once it holds more.
        if (html)
            if (const auto named = metaCharset(bytes))
                return {*named, false};
        return {Encoding::Cp1251, false};
    }
    // Everything before `high` is ASCII; a UTF-8 sequence cannot start
    // inside it, so the rest is checked alone.
    if (bytes.sliced(high).isValidUtf8())
        return {Encoding::Utf8, false};
    return {Encoding::Cp1251, false};
}

namespace {

// As detectEncoding, with the text: the check that tells UTF-8 is also
// the decoding, so a UTF-8 file is read in one pass.
Detected decodeText(QByteArrayView bytes, bool html, QString& text, bool& invalid) {
    Detected enc;
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        enc = {Encoding::Utf8, true};
        // Qt's decoder drops the one mark at the start, and no more: a
        // U+FEFF that the text itself begins with stays.
        text = QString::fromUtf8(bytes); // each bad unit as U+FFFD
        invalid = text.contains(QChar::ReplacementCharacter) && !bytes.isValidUtf8();
        return enc;
    }
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2)) {
        enc = {bytes[0] == '\xFE' ? Encoding::Utf16Be : Encoding::Utf16Le, true};
        text = decodeUtf16(bytes.sliced(2), enc.encoding == Encoding::Utf16Be, &invalid);
        return enc;
    }
    const qsizetype high = firstHighByte(bytes);
    if (high < bytes.size()) {
        // Windows-1251 text fails within its first few letters: a short
        // check spares it a whole decoding as UTF-8 that would be thrown away.
        const QByteArrayView head = bytes.sliced(high).first(qMin(bytes.size() - high, kHead));
        if (!validUtf8Head(head)) {
            text = cp1251::decode(bytes);
            return enc;
        }
        if (std::optional<QString> t = strictUtf8(bytes)) {
            text = std::move(*t);
            return {Encoding::Utf8, false};
        }
    } else if (html) {
        if (const auto named = metaCharset(bytes))
            enc = {*named, false};
    }
    text = cp1251::decode(bytes); // ASCII reads the same in both
    return enc;
}

} // namespace

LineBreak detectLineBreak(QStringView text, LineBreak none) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] > u'\r') // nearly every character: one test
            continue;
        if (p[i] == u'\n') {
            ++lf;
        } else if (p[i] == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (crlf == 0 && lf == 0 && cr == 0)
        return none;
    if (crlf >= lf && crlf >= cr)
        return LineBreak::CrLf;
    return lf >= cr ? LineBreak::Lf : LineBreak::Cr;
}

Decoded decode(QByteArrayView bytes, bool html) {
    Decoded d;
    const Detected enc = decodeText(bytes, html, d.text, d.invalidBytes);
    d.format.encoding = enc.encoding;
    d.format.mark = enc.mark;
    // A file without any break: Windows-1251 and UTF-16 are Windows' own,
    // where CR LF is the rule; a UTF-8 file most likely comes from Linux.
    d.format.lineBreak =
        detectLineBreak(d.text, enc.encoding == Encoding::Utf8 ? LineBreak::Lf : LineBreak::CrLf);
    // The final break, which every save writes again, is not part of the
    // text; so opening and saving a file gives it back unchanged.
    if (d.text.endsWith(QLatin1String("\r\n")))
        d.text.chop(2);
    else if (d.text.endsWith(u'\n') || d.text.endsWith(u'\r'))
        d.text.chop(1);
    else
        d.format.finalBreak = false;
    return d;
}

QByteArray encode(QStringView text, const Format& f, bool* lossy) {
    const QLatin1String breakText = f.lineBreak == LineBreak::CrLf ? QLatin1String("\r\n")
                                    : f.lineBreak == LineBreak::Lf ? QLatin1String("\n")
                                                                   : QLatin1String("\r");
    bool lost = false;
    QByteArray out;
    switch (f.encoding) {
    case Encoding::Cp1251:
        out = cp1251::encode(text, &lost);
        convertBreaks8(out, f.lineBreak);
        if (f.finalBreak)
            out += QByteArrayView(breakText.data(), breakText.size());
        break;
    case Encoding::Utf8:
        out = toUtf8(text, f.lineBreak, f.mark);
        if (f.finalBreak)
            out += QByteArrayView(breakText.data(), breakText.size());
        break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        out = encodeUtf16(text, f);
        if (f.finalBreak) {
            Format tail = f;
            tail.mark = false;
            out += encodeUtf16(u"\r\n", tail);
        }
        break;
    }
    }
    if (lossy)
        *lossy = lost;
    return out;
}

bool canEncode(QStringView text, Encoding e) {
    return e != Encoding::Cp1251 || cp1251::canEncode(text);
}

QString encodingName(const Format& f) {
    switch (f.encoding) {
    case Encoding::Cp1251:
        return QStringLiteral("Windows-1251");
    case Encoding::Utf8:
        return f.mark ? QStringLiteral("UTF-8 BOM") : QStringLiteral("UTF-8");
    case Encoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    }
    return {};
}

QString lineBreakName(LineBreak b) {
    switch (b) {
    case LineBreak::CrLf:
        return QStringLiteral("CR LF");
    case LineBreak::Lf:
        return QStringLiteral("LF");
    case LineBreak::Cr:
        return QStringLiteral("CR");
    }
    return {};
}

} // namespace textfile
