#include "editing/find.h"

#include "editing/replace.h"
#include "platform/busycursor.h"

void Editfind(Context& ctx) {
    const std::optional<QString> what = ctx.ui.inputBox(QStringLiteral("Введите строку поиска"));
    // Cancel and an empty answer give nothing to look for.
    if (!what || what->isEmpty())
        return;
    ctx.tb.find(*what);
}

void toolsfind(Context& ctx) {
    Editfind(ctx);
}

void editreplace(Context& ctx) {
    const std::optional<QString> from =
        ctx.ui.inputBox(QStringLiteral("Введите заменяемый фрагмент"));
    if (!from)
        return;
    // Cancelling the second question must not replace with nothing.
    const std::optional<QString> to = ctx.ui.inputBox(QStringLiteral("Введите новый фрагмент"));
    if (!to)
        return;
    BusyCursor busy;
    if (ctx.tb.selLength() == 0)
        ctx.tb.setText(replaceAllNoCase(ctx.tb.text(), *from, *to));
    else
        ctx.tb.setSelText(replaceAllNoCase(ctx.tb.selText(), *from, *to));
}
