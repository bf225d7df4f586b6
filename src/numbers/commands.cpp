#include "numbers/commands.h"

#include "numbers/bases.h"
#include "numbers/money.h"
#include "numbers/roman.h"
#include "numbers/words.h"
#include "platform/numtest.h"

#include <cmath>

namespace {

void critical(Context& ctx, const QString& text) {
    ctx.ui.msgBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

// An amount or a number past what can be written out.
void tooBig(Context& ctx) {
    critical(ctx, QStringLiteral("Число слишком велико для перевода"));
}

// The four amounts in words share one road: test the selection, then put
// the words in its place.
void amountInWords(Context& ctx, std::optional<QString> (*method)(const Numeric&)) {
    if (!numtest(ctx.ui, ctx.tb.selText()))
        return;
    if (const std::optional<QString> words = method(ctx.tb.selText()))
        ctx.tb.setSelText(*words);
}

// The conversions divide by a rate the user keeps in the settings. A rate
// of zero or less (a new settings file, or one that holds 0) is not set:
// say so and where to set it, rather than write "inf" into the document.
void convert(Context& ctx, double rate, const QString& currency) {
    const QString sel = ctx.tb.selText();
    if (!numtest(ctx.ui, sel))
        return;
    const std::optional<double> amount = parseNumber(sel);
    if (!amount)
        return;
    const std::optional<double> result = convertAmount(*amount, rate);
    if (!result) {
        ctx.ui.msgBox(
            QStringLiteral("Курс %1 не задан. Задайте его в меню Настройки › Курсы валют.")
                .arg(currency),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // A huge amount at a rate below one can go past the largest double:
    // "inf" is no amount to put in its place.
    if (!std::isfinite(*result)) {
        tooBig(ctx);
        return;
    }
    ctx.tb.setSelText(doubleText(*result));
}

// Asks for a base until the answer is a number within [low, high]; the
// answer's number is rounded to a whole base, halves to even. Nothing when
// the box is cancelled.
std::optional<int> askBase(Context& ctx, const QString& prompt, const QString& defaultText, int low,
                           int high) {
    for (;;) {
        const std::optional<QString> answer =
            ctx.ui.inputBox(prompt, QStringLiteral("Quillet"), defaultText);
        if (!answer)
            return std::nullopt;
        if (!numtest(ctx.ui, *answer))
            continue;
        const double base = std::nearbyint(parseNumber(*answer).value_or(0));
        if (base > high) {
            ctx.ui.msgBox(high == 36 ? QStringLiteral("Число больше 36")
                                     : QStringLiteral("Число больше %1").arg(high),
                          MsgButtons::Ok, MsgIcon::Information);
            continue;
        }
        if (base < low) {
            ctx.ui.msgBox(QStringLiteral("Число меньше %1").arg(low), MsgButtons::Ok,
                          MsgIcon::Information);
            continue;
        }
        return int(base);
    }
}

} // namespace

void formatnumwritenum(Context& ctx) {
    if (ctx.tb.selLength() == 0) {
        critical(ctx, QStringLiteral("Вы не выделили число"));
        return;
    }
    const QString sel = ctx.tb.selText();
    if (!numtest(ctx.ui, sel))
        return;
    if (const std::optional<QString> words = NumInWords(sel))
        ctx.tb.setSelText(*words);
}

void formatnumrym(Context& ctx) {
    const QString sel = ctx.tb.selText();
    if (!numtest(ctx.ui, sel))
        return;
    const double value = parseNumber(sel).value_or(0);
    if (value > 5000) {
        critical(ctx, QStringLiteral("Нужно вводить числа до 5000"));
        return;
    }
    // Roman numerals have no sign and no way down from below zero.
    const std::optional<QString> roman = numtorym(value);
    if (!roman) {
        critical(ctx, QStringLiteral("Римскими цифрами пишутся только положительные числа"));
        return;
    }
    ctx.tb.setSelText(*roman);
}

void formatnumNumSystem(Context& ctx) {
    const QString sel = ctx.tb.selText();
    if (!numtest(ctx.ui, sel))
        return;
    if (parseNumber(sel).value_or(0) > 1'000'000'000)
        return;
    // Each source digit must stay a digit: the prompt offers bases up to 10,
    // and base 1 or less would read every text as nothing.
    const std::optional<int> from = askBase(
        ctx,
        QStringLiteral("Введите систему из которой будет произведен расчет(до 10 включительно"),
        QStringLiteral("10"), 2, 10);
    if (!from)
        return;
    const std::optional<int> to = askBase(
        ctx, QStringLiteral("Введите систему в которую будет произведен расчет(до 36 включительно"),
        QStringLiteral("16"), 2, 36);
    if (!to)
        return;
    const std::optional<QString> text = FromDEC(*to, ToDEC(*from, sel));
    if (!text) {
        tooBig(ctx);
        return;
    }
    ctx.tb.setSelText(*text);
}

void formatmoneysumma(Context& ctx) {
    amountInWords(ctx, RoublesInWords);
}
void formatmoneysummagrn(Context& ctx) {
    amountInWords(ctx, GrnInWords);
}
void formatmoneysummadol(Context& ctx) {
    amountInWords(ctx, DollarsInWords);
}
void formatmoneysummaeuro(Context& ctx) {
    amountInWords(ctx, EuroInWords);
}

void formatmoneydollar(Context& ctx) {
    convert(ctx, ctx.state.dollarRate, QStringLiteral("доллара"));
}
void formatmoneyeuro(Context& ctx) {
    convert(ctx, ctx.state.euroRate, QStringLiteral("евро"));
}

QList<Command> numbersCommands() {
    const QString num = QStringLiteral("formatnum");
    const QString money = QStringLiteral("formatmoney");
    return {
        item(QStringLiteral("formatnumrym"), num, QStringLiteral("Перевести в римское"),
             formatnumrym),
        item(QStringLiteral("formatnumwritenum"), num, QStringLiteral("Число прописью"),
             formatnumwritenum),
        item(QStringLiteral("formatnumNumSystem"), num,
             QStringLiteral("Перевести в другую систему исчисления"), formatnumNumSystem),
        item(QStringLiteral("formatmoneysumma"), money, QStringLiteral("Сумму прописью(рубли)"),
             formatmoneysumma),
        item(QStringLiteral("formatmoneysummagrn"), money, QStringLiteral("Сумму прописью(гривни)"),
             formatmoneysummagrn),
        item(QStringLiteral("formatmoneysummadol"), money,
             QStringLiteral("Сумму прописью(доллары)"), formatmoneysummadol),
        item(QStringLiteral("formatmoneysummaeuro"), money, QStringLiteral("Сумму прописью(евро)"),
             formatmoneysummaeuro),
        item(QStringLiteral("formatmoneydollar"), money, QStringLiteral("Перевести в доллары"),
             formatmoneydollar),
        item(QStringLiteral("formatmoneyeuro"), money, QStringLiteral("Перевести в евро"),
             formatmoneyeuro),
    };
}
