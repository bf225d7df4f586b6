#pragma once
// The 8-bit code pages Russian text is found in: Windows-1251, KOI8-R,
// DOS 866, ISO-8859-5 and Mac Cyrillic. Each maps every byte to one
// character and back, so a file read and written again keeps its bytes.
// The lower half is ASCII in all of them.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

#include <array>

namespace cyrillic {

enum class Codepage : unsigned char { Windows1251, Koi8r, Cp866, Iso88595, MacCyrillic };

inline constexpr std::array<Codepage, 5> kCodepages = {Codepage::Windows1251, Codepage::Koi8r,
                                                       Codepage::Cp866, Codepage::Iso88595,
                                                       Codepage::MacCyrillic};

// The characters of the bytes 0x80..0xFF.
const std::array<char16_t, 128>& upperHalf(Codepage cp);

QChar toUnicode(Codepage cp, unsigned char byte);

// The byte of one character, or -1 when the code page lacks it.
int fromUnicode(Codepage cp, QChar ch);

QString decode(Codepage cp, QByteArrayView bytes);

// A character the code page lacks becomes '?' (one for a pair of
// surrogates); *lossy (when given) tells whether that happened.
QByteArray encode(Codepage cp, QStringView text, bool* lossy = nullptr);

bool canEncode(Codepage cp, QStringView text);

// "Windows-1251", "KOI8-R", "CP866", "ISO-8859-5", "Mac Cyrillic".
QString codepageName(Codepage cp);

} // namespace cyrillic
