#pragma once
// Rearranging the blank-separated words of a text.
#include <QString>
#include <QStringView>

namespace transform {

// Every word followed by a carriage return: one word to a line.
QString wordsInColumn(QStringView text);
// The words last to first, each followed by a blank.
QString wordsReversed(QStringView text);
// Every word spelt backwards, each followed by a blank.
QString lettersReversed(QStringView text);
// The non-empty words, each followed by one blank.
QString squeezeBlanks(QStringView text);

// The characters of text in reverse order; a surrogate pair stays a pair.
QString reversed(QStringView text);

} // namespace transform
