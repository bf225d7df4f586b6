#include "editing/clipboard.h"

void editcut(Context& ctx) {
    ctx.ui.setClipboardText(ctx.tb.selText());
    ctx.tb.setSelText(QString());
}

void editcopy(Context& ctx) {
    ctx.ui.setClipboardText(ctx.tb.selText());
}

void editpaste(Context& ctx) {
    const qsizetype start = ctx.tb.selStart();
    ctx.tb.setFocus();
    ctx.tb.setSelText(ctx.ui.clipboardText());
    // The caret now stands after the pasted text. Selecting up to it, rather
    // than over the clipboard text's own length, keeps the whole paste
    // selected when its line breaks are bare LF or CR, which the document
    // counts as CR LF.
    ctx.tb.select(start, ctx.tb.selStart() - start);
}

void editselectall(Context& ctx) {
    ctx.tb.setFocus();
    ctx.tb.select(0, ctx.tb.length());
}

void toolscut(Context& ctx) {
    ctx.tb.setFocus();
    editcut(ctx);
}

void toolscopy(Context& ctx) {
    ctx.tb.setFocus();
    editcopy(ctx);
}

void toolspaste(Context& ctx) {
    editpaste(ctx);
}
