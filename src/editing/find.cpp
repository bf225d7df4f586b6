#include "editing/find.h"

#include "editing/replace.h"
#include "platform/busycursor.h"

void Editfind(Context& ctx) {
    const QString what = ctx.ui.inputBox(QStringLiteral("Введите строку поиска"));
    // Cancel and an empty answer give nothing to look for.
    if (what.isEmpty())
        return;
    ctx.tb.find(what);
}

void toolsfind(Context& ctx) {
    Editfind(ctx);
}

void editreplace(Context& ctx) {
    const QString from = ctx.ui.inputBox(QStringLiteral("Введите заменяемый фрагмент"));
    const QString to = ctx.ui.inputBox(QStringLiteral("Введите новый фрагмент"));
    BusyCursor busy;
    if (ctx.tb.selLength() == 0)
        ctx.tb.setText(replaceAllNoCase(ctx.tb.text(), from, to));
    else
        ctx.tb.setSelText(replaceAllNoCase(ctx.tb.selText(), from, to));
}
