#pragma once
// Byte-to-character tables for the code pages an RTF file can name.
#include <QtGlobal>

namespace rtf::detail {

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

// Double-byte East Asian code pages: we have no tables for them, so the
// reader turns each two-byte character into U+FFFD instead of two wrong ones.
bool isDoubleByte(int codePage);
bool isLeadByte(int codePage, unsigned char byte);

} // namespace rtf::detail
