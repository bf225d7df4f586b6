/*
 * Builds the command list of the insert menu and holds the handlers its items run. A fixed text
 * becomes an item whose handler carries the text with it, while a generated insert has a function
 * that makes its text at the moment of choosing. The two random inserts first ask for a count
 * through one shared prompt loop, leave the document alone when it is cancelled, and draw from the
 * same generator in ctx.state. The anthems reach the document through setSelText, the other texts
 * handled here through setSelRTF.
 */
#include "inserts/commands.h"

#include "inserts/generated.h"
#include "inserts/reference.h"
#include "inserts/symboltable.h"
#include "platform/busycursor.h"
#include "platform/numtest.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

// Asks until the answer is a whole count the program can build; halves
// round to the even neighbour. Nothing when the box is cancelled.
std::optional<int> askCount(Context& ctx, const QString& prompt, int most, const QString& what) {
    for (;;) {
        const std::optional<QString> answer =
            ctx.ui.inputBox(prompt, QStringLiteral("Quillet"), QString());
        if (!answer)
            return std::nullopt;
        const std::optional<double> v = parseNumber(*answer);
        // An unreadable answer leaves n at 0, which would pass as a count, so the test below looks
        // at v first. nearbyint follows the current rounding mode; under the default one 2.5
        // becomes 2 and 3.5 becomes 4.
        const double n = v ? std::nearbyint(*v) : 0;
        // The range test is negated so that NaN, for which both comparisons are false, is refused
        // too. It must come before the conversion to int, which is undefined for a value out of
        // range.
        if (!v ||
            !(n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())) {
            ctx.ui.msgBox(QStringLiteral("Вы должны вводить целые числа"), MsgButtons::Ok,
                          MsgIcon::Critical);
            continue;
        }
        // Only the upper end is limited here: zero or a negative count is returned as it is, and
        // the generators turn it into an empty text.
        if (n > most) {
            ctx.ui.msgBox(QStringLiteral("Можно вставить не больше %1 %2").arg(most).arg(what),
                          MsgButtons::Ok, MsgIcon::Critical);
            continue;
        }
        return int(n);
    }
}

void insertText(Context& ctx, const QString& text) {
    ctx.tb.setSelRTF(text);
}

Command fixedItem(const FixedInsert& f, const QString& parent) {
    // Decoded once while the list is built and captured by value, since the handler runs after
    // this local is gone.
    const QString text = QString::fromUtf8(f.text);
    return item(QString::fromUtf8(f.name), parent, QString::fromUtf8(f.caption),
                [text](Context& ctx) { insertText(ctx, text); });
}

} // namespace

void pastesymbolabetkaen(Context& ctx) {
    insertText(ctx, englishAlphabet());
}
void pastesymbolabetkaru(Context& ctx) {
    insertText(ctx, russianAlphabet());
}
void pastesymbolabetkaua(Context& ctx) {
    insertText(ctx, ukrainianAlphabet());
}

void pastesymbolrndnum(Context& ctx) {
    const std::optional<int> count = askCount(ctx, QStringLiteral("Введите кол-во цифр"),
                                              kMaxRandomDigits, QStringLiteral("цифр"));
    if (!count)
        return;
    // Created once the prompt has been answered, it lives to the end of the function and so spans
    // both building and inserting the text.
    BusyCursor busy;
    insertText(ctx, randomDigits(ctx.state.random, *count));
}

void pastesymbolrndsymbol(Context& ctx) {
    const std::optional<int> count = askCount(ctx, QStringLiteral("Введите кол-во символов"),
                                              kMaxRandomCount, QStringLiteral("символов"));
    if (!count)
        return;
    BusyCursor busy;
    // One draw makes one character: 0.5 gives 121 + 14, code 135. Starting at 14 keeps tab, line
    // feed and carriage return out of the text.
    insertText(ctx, randomCharacters(ctx.state.random, *count));
}

void pastenowdate(Context& ctx) {
    insertText(ctx, dateText(QDate::currentDate()));
}
void pastenowtimr(Context& ctx) {
    insertText(ctx, timeText(QTime::currentTime()));
}
void pastenowtimeletter(Context& ctx) {
    // Hour and minute travel as one number, 21:05 as 21.05; a time that yields no wording gives an
    // empty text.
    insertText(ctx, timeInWordsText(QTime::currentTime()));
}

// The anthems go in as plain text, their line breaks and empty lines intact.
void pastegymnru(Context& ctx) {
    ctx.tb.setSelText(gymnru());
}
void gymnsu(Context& ctx) {
    ctx.tb.setSelText(gymdsov());
}
void pastegymnst(Context& ctx) {
    ctx.tb.setSelText(gymnstud());
}
void pastegymnruua(Context& ctx) {
    ctx.tb.setSelText(gymnua());
}

QList<Command> insertsCommands() {
    QList<Command> list;
    const QString pastes = QStringLiteral("pastes");
    for (const FixedInsert& f : constantInserts())
        list << fixedItem(f, pastes);
    const QString gust = QStringLiteral("pastegust");
    for (const FixedInsert& f : densityInserts())
        list << fixedItem(f, gust);
    const QString temp = QStringLiteral("pastetemp");
    for (const FixedInsert& f : temperatureInserts())
        list << fixedItem(f, temp);

    const QString symbols = QStringLiteral("pastenowsymbolpos");
    const QString abc = QStringLiteral("pastesymbolabetka");
    // abc is both the name of this submenu and the parent of the three alphabet items, so the two
    // uses must stay equal.
    list << submenu(abc, symbols, QStringLiteral("Алфавит"))
         << item(QStringLiteral("pastesymbolabetkaen"), abc, QStringLiteral("Английский"),
                 pastesymbolabetkaen)
         << item(QStringLiteral("pastesymbolabetkaru"), abc, QStringLiteral("Русский"),
                 pastesymbolabetkaru)
         << item(QStringLiteral("pastesymbolabetkaua"), abc, QStringLiteral("Украинский"),
                 pastesymbolabetkaua)
         << item(QStringLiteral("pastesymbolrndnum"), symbols, QStringLiteral("Случайные цифры"),
                 pastesymbolrndnum)
         << item(QStringLiteral("pastesymbolrndsymbol"), symbols,
                 QStringLiteral("Случайные символы"), pastesymbolrndsymbol);

    const QString now = QStringLiteral("pastenowdatetime");
    list << item(QStringLiteral("pastenowdate"), now, QStringLiteral("Дата цифрами"), pastenowdate)
         << item(QStringLiteral("pastenowtimr"), now, QStringLiteral("Время"), pastenowtimr)
         << item(QStringLiteral("pastenowtimeletter"), now, QStringLiteral("Время прописью"),
                 pastenowtimeletter);

    const QString gymn = QStringLiteral("gymn");
    list << item(QStringLiteral("pastegymnru"), gymn, QStringLiteral("России"), pastegymnru)
         << item(QStringLiteral("gymnsu"), gymn, QStringLiteral("Советского Союза"), gymnsu)
         << item(QStringLiteral("pastegymnst"), gymn, QStringLiteral("Студентов"), pastegymnst)
         << item(QStringLiteral("pastegymnruua"), gymn, QStringLiteral("Украины"), pastegymnruua);

    list << item(QStringLiteral("pastesym"), QStringLiteral("paste"), QStringLiteral("Символ"),
                 pastesym);
    return list;
}
