#include "inserts/generated.h"

#include "numbers/words.h"
#include "text/cp1251.h"

QString englishAlphabet() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

QString russianAlphabet() {
    return QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
}

// The Ukrainian alphabet in its own order: І and Ї before Й, and Ю, which
// an older list left out.
QString ukrainianAlphabet() {
    return QStringLiteral("АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ");
}

QString randomDigits(Random& random, int count) {
    QString out;
    if (count <= 0)
        return out;
    out.resize(count);
    for (int i = 0; i < count; ++i)
        out[i] = QChar(u'0' + int(random.next() * 10));
    return out;
}

QString randomCharacters(Random& random, int count) {
    QString out;
    if (count <= 0)
        return out;
    out.resize(count);
    for (int i = 0; i < count; ++i)
        out[i] = cp1251::toUnicode(static_cast<unsigned char>(int(random.next() * 242) + 14));
    return out;
}

QString dateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString longTimeFormatWithoutZone(const QLocale& locale) {
    // Drop every unquoted 't' (the zone) with the blanks that lead up to it.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (out.endsWith(u' '))
                out.chop(1);
            continue;
        }
        out += c;
    }
    while (out.endsWith(u' '))
        out.chop(1);
    while (out.startsWith(u' '))
        out.remove(0, 1);
    return out;
}

QString timeText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, longTimeFormatWithoutZone(locale));
}

QString timeInWordsText(const QTime& time) {
    // The hour is the whole part, the minute the two decimals.
    return TimeInWords(time.hour() + time.minute() / 100.0).value_or(QString());
}
