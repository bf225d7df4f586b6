#include "editing/undo.h"

#include <QWidget>

namespace {

// Puts a stored RTF text back as the whole document. Nothing stored means
// an empty document. A text the control cannot read leaves the document as
// it is and says why.
void restoreDocument(Context& ctx, const QByteArray& rtf) {
    if (rtf.isEmpty()) {
        ctx.tb.setText(QString());
        return;
    }
    const IoResult r = ctx.tb.setTextRTF(rtf);
    if (!r)
        ctx.ui.msgBox(QStringLiteral("Не удалось восстановить документ: ") + r.error,
                      MsgButtons::Ok, MsgIcon::Critical);
}

} // namespace

void recordUndoSnapshot(DocumentControl& tb, AppState& state) {
    state.undoSnapshot = tb.textRTF();
}

void recordundo(Context& ctx) {
    if (ctx.tb.widget()->hasFocus())
        return;
    recordUndoSnapshot(ctx);
}

void Editundo(Context& ctx) {
    ctx.state.redoText = ctx.tb.textRTF();
    restoreDocument(ctx, ctx.state.undoSnapshot);
}

void editredo(Context& ctx) {
    restoreDocument(ctx, ctx.state.redoText);
}
