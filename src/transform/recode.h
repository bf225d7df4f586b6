#pragma once
// Cyrillic text from the DOS, KOI8-R and ISO-8859-5 code pages that was
// read as Windows-1251, turned back into proper Windows-1251 text.
#include <QString>
#include <QStringView>

namespace transform {

// Code-page numbers as Recode takes them; 4 belongs to none.
enum CodePage : int {
    kWin = 1, // Windows-1251
    kDos = 2, // CP866
    kKoi = 3, // KOI8-R
    kIso = 5, // ISO-8859-5
};

// The Windows-1251 byte of the character that byte has in the code page,
// or -1 when Windows-1251 lacks it; byte from 0x80 to 0xFF.
int toWinByte(int codePage, int byte);

// Each character of the upper half of Windows-1251 (codes 0x80-0xFF) stands
// for the byte of that code in the page from and becomes the character of
// the same letter in the page to, shown as its Windows-1251 character;
// "?" where the target has none. Other characters are copied, so the
// result is as long as the text. Text from Windows-1251, text with
// from == to and unknown page numbers come back unchanged.
QString Recode(QStringView text, int from, int to);

// How many characters from the start autocode looks at.
inline constexpr qsizetype kDosSampleLength = 1000;

// True when, in the first kDosSampleLength characters, the DOS codes of the
// small letters о, е, б, в, г, д, з (read as Windows-1251: ® Ґ Ў ў Ј ¤ §)
// outnumber the same seven letters in Windows-1251.
bool looksLikeDos(QStringView text);

} // namespace transform
