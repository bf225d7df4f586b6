/*
 * Turns the bytes of single-byte and double-byte code pages into UTF-16 characters. The
 * single-byte tables are all built at the first lookup, while each double-byte table is read from
 * the system's converter when its page is first asked for; both then live as long as the process,
 * so the pointers handed out stay valid. A ByteDecoder needs setCodePage before decode, because
 * that call picks the table decode reads. Between calls decode may hold a lead byte, which the
 * next byte, dropLead or another setCodePage clears.
 */
#include "text/codepages.h"

#include "text/cp1251.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace codepages {
namespace {

struct HighHalf {
    int number;
    // Entry i is the character of byte 0x80 + i.
    char16_t chars[128];
};

const HighHalf kPages[] = {
#include "text/codepages_data.inc"
};

using Table = std::array<char16_t, 256>;

// With a null `high` the upper half maps to itself: byte 0xA9 gives U+00A9.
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
        // Replaces the whole identity half, so byte 0xC0 ends as U+0410 instead of U+00C0.
        for (int b = 128; b < 256; ++b)
            cp1251[b] = cp1251::toUnicode(uchar(b)).unicode();
        latin1 = withHigh(nullptr);
        for (size_t i = 0; i < std::size(kPages); ++i)
            pages[i] = withHigh(kPages[i].chars);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

ByteTable byteTable(int codePage) {
    const Tables& t = tables();
    if (codePage == 1251)
        return t.cp1251.data();
    const HighHalf* fallback = nullptr;
    for (size_t i = 0; i < std::size(kPages); ++i) {
        if (kPages[i].number == codePage)
            return t.pages[i].data();
        if (kPages[i].number == 1252)
            fallback = &kPages[i];
    }
    // Relies on kPages having an entry numbered 1252; without it `fallback` would still be null
    // here.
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
           codePage == 1361 || codePage == 10001;
}

// Leads must be 0x80 or above, since the pair table finds its row by lead - 0x80. In 932 the bytes
// 0xA0 to 0xDF are no leads and decode alone.
bool isLeadByte(int codePage, unsigned char b) {
    switch (codePage) {
    case 932:
    case 10001:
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

struct DoubleByteTables {
    // Reads every pair of the code page through the named converter, one
    // pair at a time so that a pair it rejects cannot shift the next one.
    // A few milliseconds for a whole code page.
    static std::unique_ptr<DoubleByteTable> read(int codePage, const char* converter) {
        // Stateless, so a lone lead byte given to one call is not kept and joined to the bytes of
        // the next.
        QStringDecoder decoder(converter, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return nullptr;
        auto t = std::unique_ptr<DoubleByteTable>(new DoubleByteTable);
        // A converter marks what it cannot read with U+FFFD, U+001A or '?'.
        auto one = [&decoder](QByteArrayView bytes) -> char16_t {
            const QString s = decoder.decode(bytes);
            // A cell holds one UTF-16 unit, so an empty or longer result counts as no character.
            if (s.size() != 1)
                return 0;
            const char16_t c = s.front().unicode();
            return c == 0xFFFD || c == 0x1A || c == u'?' ? char16_t(0) : c;
        };
        for (int b = 0; b < 256; ++b) {
            // ASCII bypasses the converter, because one() would take a genuine '?' for a failure.
            if (b < 0x80) {
                t->single_[b] = char16_t(b);
                continue;
            }
            const char byte = char(b);
            const char16_t c = one(QByteArrayView(&byte, 1));
            t->single_[b] = c ? c : char16_t(0xFFFD);
        }
        for (int lead = 0x80; lead < 0x100; ++lead) {
            if (!isLeadByte(codePage, uchar(lead)))
                continue;
            for (int trail = DoubleByteTable::kFirstTrail; trail < 0x100; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                // Rows of kTrails (192) cells, one per lead: the pair 0x81 0x42 lands at 1 * 192 +
                // 2 = 194. A rejected pair stays 0, which decode tells apart from a character.
                t->pairs_[size_t(lead - 0x80) * DoubleByteTable::kTrails +
                          size_t(trail - DoubleByteTable::kFirstTrail)] =
                    one(QByteArrayView(pair, 2));
            }
        }
        // Has to follow the loops, which would overwrite these cells. None of the five bytes is a
        // lead byte, so decode does reach them through single().
        if (codePage == 10001) {
            // The Mac Japanese page is Shift_JIS but for its single bytes
            // (Apple's table); its extra rows of symbols read as U+FFFD.
            t->single_[0x80] = u'\\';
            t->single_[0xA0] = 0x00A0;
            t->single_[0xFD] = 0x00A9;
            t->single_[0xFE] = 0x2122;
            t->single_[0xFF] = 0x2026;
        }
        return t;
    }
};

const DoubleByteTable* DoubleByteTable::of(int codePage) {
    // Each table is read on first use; the statics make that thread-safe.
    switch (codePage) {
    case 932: {
        // A null result is kept as well: a converter missing at first use is not looked for again.
        static const auto t = DoubleByteTables::read(932, "windows-31j");
        return t.get();
    }
    case 10001: {
        static const auto t = DoubleByteTables::read(10001, "windows-31j");
        return t.get();
    }
    case 936: {
        static const auto t = DoubleByteTables::read(936, "GBK");
        return t.get();
    }
    case 949: {
        static const auto t = DoubleByteTables::read(949, "windows-949");
        return t.get();
    }
    case 950: {
        static const auto t = DoubleByteTables::read(950, "windows-950");
        return t.get();
    }
    default:
        return nullptr;
    }
}

void ByteDecoder::setCodePage(int codePage, bool symbol) {
    codePage_ = codePage;
    // The symbol flag wins over the page number: with it even page 932 is read byte by byte.
    doubleByte_ = !symbol && codepages::isDoubleByte(codePage);
    doubleTable_ = doubleByte_ ? DoubleByteTable::of(codePage) : nullptr;
    table_ = doubleByte_ ? nullptr : symbol ? symbolTable() : byteTable(codePage);
    lead_ = -1;
}

// Under 932, 0x82 returns 0 and waits, then 0xA0 completes U+3042 and returns 1. If 0x31 follows
// 0x82 instead, the result is 2: U+FFFD and '1'.
int ByteDecoder::decode(unsigned char b, char16_t out[2]) {
    if (!doubleByte_) {
        out[0] = table_[b];
        return 1;
    }
    int n = 0;
    if (lead_ >= 0) {
        const uchar lead = uchar(lead_);
        lead_ = -1;
        const char16_t c = doubleTable_ ? doubleTable_->pair(lead, b) : char16_t(0);
        if (c) {
            out[0] = c;
            return 1;
        }
        out[n++] = 0xFFFD;
        // A byte that cannot be a trail byte stands on its own; one that can
        // is taken with its lead as a pair we have no character for.
        if (b >= DoubleByteTable::kFirstTrail)
            return n;
    }
    // After a failed pair `b` is below 0x40 here and cannot be a lead, so `n` is still 0 whenever
    // a lead is stored.
    if (b >= 0x80 && codepages::isLeadByte(codePage_, b)) {
        lead_ = b;
        return n;
    }
    out[n++] = b < 0x80 ? char16_t(b) : doubleTable_ ? doubleTable_->single(b) : char16_t(0xFFFD);
    return n;
}

// Writes no character for the dropped byte; the result lets the caller decide what to put in its
// place.
bool ByteDecoder::dropLead() {
    const bool had = lead_ >= 0;
    lead_ = -1;
    return had;
}

} // namespace codepages
