#pragma once
// Letter case of a text, one character at a time: the result always has
// exactly as many characters as the text.
#include <QString>
#include <QStringView>

class Random;

namespace transform {

QString upperCase(QStringView text);
QString lowerCase(QStringView text);
// The first character of every blank-separated word up, the rest as it was.
QString firstLettersUp(QStringView text);
// Every character of every word but the first down, the first as it was.
QString restOfWordsDown(QStringView text);
// Each character up or down by its own draw from random: a whole number
// from 1 to 50, 1..25 down and 26..50 up.
QString randomCase(QStringView text, Random& random);

} // namespace transform
