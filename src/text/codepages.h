#pragma once
// Byte-to-character tables for the Windows, DOS and Mac code pages an RTF
// file can name, and a decoder over them for single- and double-byte pages.
#include <QtGlobal>

#include <cstddef>

namespace codepages {

// 256 characters, one per byte; bytes below 0x80 are ASCII in every table.
using ByteTable = const char16_t*;

// The table of a Windows code page number. Windows-1251 comes from our codec;
// a code page we have no table for reads as Windows-1252, the RTF default.
ByteTable byteTable(int codePage);

// The table for fonts of the Symbol charset: bytes stand for themselves.
ByteTable symbolTable();

// The code page of an \fcharsetN value, or 0 when the charset means "the
// document's code page" (default charset, or one we do not know).
int charsetCodePage(int charset);

// Double-byte East Asian code pages: Shift_JIS (932) and the Mac Japanese
// page (10001), GBK (936), UHC (949), Big5 (950) and Johab (1361). A lead
// byte and the byte after it make one character.
bool isDoubleByte(int codePage);
bool isLeadByte(int codePage, unsigned char byte);

// The characters of a double-byte code page, read once from the system's
// converters (ICU, through QStringDecoder) and kept for the process.
class DoubleByteTable {
public:
    // Null when the code page is not double-byte or the system cannot read it
    // (Johab): its characters then read as U+FFFD.
    static const DoubleByteTable* of(int codePage);

    // A byte that stands alone (not a lead byte); U+FFFD when it means nothing.
    char16_t single(unsigned char b) const { return single_[b]; }
    // The character of a lead and a trail byte; 0 when the pair means nothing.
    char16_t pair(unsigned char lead, unsigned char trail) const {
        return trail >= kFirstTrail ? pairs_[size_t(lead - 0x80) * kTrails + (trail - kFirstTrail)]
                                    : char16_t(0);
    }

    static constexpr int kFirstTrail = 0x40;
    static constexpr int kTrails = 0x100 - kFirstTrail;

private:
    friend struct DoubleByteTables;
    DoubleByteTable() = default;
    char16_t single_[256] = {};
    char16_t pairs_[128 * kTrails] = {};
};

// Turns the bytes of one code page into characters. Under a double-byte code
// page it pairs a lead byte with the byte that comes next, whichever token of
// the file each came in.
class ByteDecoder {
public:
    // Resets a lead byte still waiting for its pair.
    void setCodePage(int codePage, bool symbol);
    int codePage() const { return codePage_; }
    bool isDoubleByte() const { return doubleByte_; }
    bool isLeadByte(unsigned char b) const {
        return doubleByte_ && codepages::isLeadByte(codePage_, b);
    }
    // The table of a single-byte code page (null under a double-byte one).
    ByteTable table() const { return table_; }

    // Decodes one byte into out[0..n): n is 0 for a lead byte, which waits
    // for the next byte, 1 mostly, and 2 when a lead byte had no valid trail
    // (U+FFFD for the lead, then the byte on its own).
    int decode(unsigned char b, char16_t out[2]);
    // Gives up on a waiting lead byte; true when there was one.
    bool dropLead();

private:
    int codePage_ = 1252;
    ByteTable table_ = nullptr;
    const DoubleByteTable* doubleTable_ = nullptr;
    bool doubleByte_ = false;
    int lead_ = -1;
};

} // namespace codepages
