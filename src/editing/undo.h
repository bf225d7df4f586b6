#pragma once
// The program's one-level undo: the snapshot is taken each time the
// document loses the keyboard focus, Undo puts it back and keeps what it
// replaced for Redo. The document control keeps both (see its
// takeUndoSnapshot); the editor's own undo keys do nothing.
#include "command/command.h"

// Takes the snapshot: the document as it is now. The main window calls it
// whenever the document control loses the keyboard focus.
void recordUndoSnapshot(DocumentControl& tb);
inline void recordUndoSnapshot(Context& ctx) {
    recordUndoSnapshot(ctx.tb);
}
// What the window runs when the document reports a loss of the focus.
// The menus report one too without taking the focus from the document for
// good (a menu popped up over it, the menu bar walked from the keyboard):
// they record nothing, so Undo chosen from a menu still finds the
// snapshot taken before the menu opened.
void recordundo(Context& ctx);

// Undo: the redo copy becomes the document as it is now, and the document
// becomes the snapshot (no snapshot empties it). The snapshot stays.
// When the document already equals the snapshot the redo copy stays too.
void Editundo(Context& ctx);
// Redo: the document becomes the redo copy. The redo copy stays; with none
// (nothing undone yet) Redo does nothing.
void editredo(Context& ctx);
