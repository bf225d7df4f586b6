/*
 * Builds 256-entry byte-to-character tables once, on first use, and hands out pointers into them.
 * The included data supplies the upper 128 characters of each page, and withHigh() puts the ASCII
 * half in front. The charset and lead-byte functions use no tables, so they can be called in any
 * order with the lookups.
 */
#include "platform/rtf/codepages.h"

#include "platform/cp1251.h"

#include <array>

namespace rtf::detail {
namespace {

struct HighHalf {
    int number;
    char16_t chars[128];
};

const HighHalf kPages[] = {
#include "platform/rtf/codepages_data.inc"
};

using Table = std::array<char16_t, 256>;

// A null high half maps each upper byte to the character of the same value, so 0xE9 becomes
// U+00E9.
Table withHigh(const char16_t* high) {
    Table t{};
    for (int b = 0; b < 128; ++b)
        t[b] = char16_t(b);
    for (int b = 0; b < 128; ++b)
        t[128 + b] = high ? high[b] : char16_t(128 + b);
    return t;
}

struct Tables {
    Table cp1251;
    Table latin1;
    Table pages[std::size(kPages)];
    Tables() {
        cp1251 = withHigh(nullptr);
        // Just the upper half is overwritten; the ASCII half from withHigh() stays.
        for (int b = 128; b < 256; ++b)
            cp1251[b] = cp1251::toUnicode(uchar(b)).unicode();
        latin1 = withHigh(nullptr);
        // pages[i] belongs to kPages[i]; byteTable() relies on the two sharing an index.
        for (size_t i = 0; i < std::size(kPages); ++i)
            pages[i] = withHigh(kPages[i].chars);
    }
};

const Tables& tables() {
    // The static lives until the program exits, so the pointers returned from it stay valid and
    // callers must not free them.
    static const Tables t;
    return t;
}

} // namespace

ByteTable byteTable(int codePage) {
    const Tables& t = tables();
    if (codePage == 1251)
        return t.cp1251.data();
    // The data must contain page 1252: without it this stays null and the subtraction after the
    // loop has no valid index.
    const HighHalf* fallback = nullptr;
    for (size_t i = 0; i < std::size(kPages); ++i) {
        if (kPages[i].number == codePage)
            return t.pages[i].data();
        if (kPages[i].number == 1252)
            fallback = &kPages[i];
    }
    return t.pages[fallback - kPages].data();
}

ByteTable symbolTable() {
    return tables().latin1.data();
}

int charsetCodePage(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 89: // Mac Cyrillic, as Word for the Mac writes it
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

bool isDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 1361;
}

// The ranges leave gaps: in 932, 0xB1 lies between them and is a character by itself, while 0x83
// takes the next byte with it.
bool isLeadByte(int codePage, unsigned char b) {
    switch (codePage) {
    case 932:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 1361:
        return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xF9);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

} // namespace rtf::detail
