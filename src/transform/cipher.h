#pragma once
// The text cipher: one fixed transformation that the same command undoes.
// Text is reversed, cut at blanks into words numbered from 0, and every
// character of an even word moved down by kEvenShift places, of an odd word
// by kOddShift; blanks become kBlankSubstitute, and the result is framed by
// its own first kFrameLength characters at both ends.
//
// The places are the Windows-1251 codes without the blank's, so that no
// character becomes a blank. The codes below the shift (control characters
// 0..4) have no place below 0 and become signs from the Control Pictures
// block; so do results that would be a bare carriage return or line feed,
// which the document would turn into line breaks of its own. With that,
// decrypting gives back any Windows-1251 text exactly, blanks, line breaks,
// tabs and control characters included, once it has kFrameLength
// characters or more.
#include <QString>
#include <QStringView>

#include <optional>

namespace transform {

inline constexpr int kEvenShift = 2;
inline constexpr int kOddShift = 5;
// 'я', Windows-1251 code 255: a code above 255 less the smaller shift, so
// that no shifted character can take it.
inline constexpr char16_t kBlankSubstitute = u'я';
inline constexpr int kFrameLength = 3;

// True when the text carries the frame that encryption leaves: its first
// kFrameLength characters, the next kFrameLength and the last kFrameLength
// are all equal.
bool hasFrame(QStringView text);

// True when the text carries the frame and is what encryption would write
// for its decryption. Framed text that is not (the same three characters
// twice, which would decrypt to nothing) is no cipher text: decrypting it
// would lose it.
bool isEncrypted(QStringView text);

// The decryption of cipher text; nothing for any other text.
std::optional<QString> decryptExact(QStringView text);

// A character that Windows-1251 lacks counts as "?".
QString encrypt(QStringView text);
QString decrypt(QStringView text);

// The command's choice: decrypts cipher text, encrypts any other.
QString toggleCipher(QStringView text);

} // namespace transform
