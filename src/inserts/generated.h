#pragma once
// The inserts made when chosen: alphabets, random digits and characters,
// the date and the time.
#include "platform/random.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

QString englishAlphabet();   // 26 letters
QString russianAlphabet();   // 33 letters
QString ukrainianAlphabet(); // 33 letters

// The most random characters one insert builds: a larger count would take
// the document's memory long before it was done.
inline constexpr int kMaxRandomCount = 10'000'000;
// The most random digits: digits hold no place to break the line, and the
// editor's time to lay out such a line grows with the square of its
// length (a million digits froze the window for minutes; these take about
// a second).
inline constexpr int kMaxRandomDigits = 100'000;

// count random decimal digits, one draw each; nothing for a count of 0 or less.
QString randomDigits(Random& random, int count);
// count random characters with Windows-1251 codes 14 to 255, one draw each.
QString randomCharacters(Random& random, int count);

// A date alone in the locale's short date format ("18.12.2026").
QString dateText(const QDate& date, const QLocale& locale = QLocale());
// A time of day alone in the locale's long time format, without the time
// zone that Qt's long format carries ("21:05:33").
QString timeText(const QTime& time, const QLocale& locale = QLocale());
// The locale's long time format with its time-zone fields taken out.
QString longTimeFormatWithoutZone(const QLocale& locale);
// The hour and minute in Russian words: "двадцать один час, двадцать две минуты".
QString timeInWordsText(const QTime& time);
