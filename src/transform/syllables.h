#pragma once
// Splitting Russian words into syllables with "=", by mechanical rules
// (not a hyphenation dictionary): ма=ма, кош=ка, подъ=езд.
#include <QString>
#include <QStringView>

namespace transform {

enum class LetterClass { Vowel, Consonant, Other };

LetterClass letterClass(QChar c);

// The class of a one-character string: "DA" for a Russian vowel, "NET" for
// any other Russian letter, "near" for everything else, the empty string
// and longer strings included.
QString glasnaya(QStringView s);

// The number of Russian vowels in word.
int glnum(QStringView word);

// The whole pass over a text whose line breaks are CR LF. With
// tiePrepositions the one-letter prepositions в, с and к are joined to the
// next word with "_".
QString poslogam(QStringView text, bool tiePrepositions);

} // namespace transform
