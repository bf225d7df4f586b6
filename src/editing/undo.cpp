#include "editing/undo.h"

#include <QApplication>
#include <QMenuBar>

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
    // A menu popped up over the document reports a focus loss yet leaves
    // the focus where it was; the menu bar walked from the keyboard (Alt)
    // holds the focus only until its menu closes. Neither is the user
    // leaving the document.
    if (ctx.tb.widget()->hasFocus() || qobject_cast<QMenuBar*>(QApplication::focusWidget()))
        return;
    recordUndoSnapshot(ctx);
}

void Editundo(Context& ctx) {
    // A second Undo in a row finds the document equal to the snapshot:
    // keeping that as the redo text would lose what the first Undo took
    // away, so the redo text stays.
    const QByteArray now = ctx.tb.textRTF();
    const QByteArray& snapshot = ctx.state.undoSnapshot;
    const bool alreadyThere = snapshot.isEmpty() ? ctx.tb.length() == 0 : now == snapshot;
    if (!alreadyThere)
        ctx.state.redoText = now;
    restoreDocument(ctx, snapshot);
}

void editredo(Context& ctx) {
    // Nothing undone yet: there is nothing to bring back, and an empty
    // redo text must not empty the document.
    if (ctx.state.redoText.isEmpty())
        return;
    restoreDocument(ctx, ctx.state.redoText);
}
