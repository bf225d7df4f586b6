#include "editing/undo.h"

#include <QApplication>
#include <QMenuBar>

void recordUndoSnapshot(DocumentControl& tb) {
    tb.takeUndoSnapshot();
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
    // keeping that for Redo would lose what the first Undo took away, so
    // what Redo holds stays.
    ctx.tb.undoToSnapshot();
}

void editredo(Context& ctx) {
    ctx.tb.redoUndone();
}
