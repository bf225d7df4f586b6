#pragma once
// The question asked before a document is let go: at closing, and before
// New, New HTML, Open and a dropped file replace it.
#include "command/command.h"

// True when the document differs from what was last saved: its text, and
// for a document whose file holds formatting, its formatting too. Letter
// case counts.
bool documentChanged(const DocumentControl& tb, const AppState& state);

enum class SaveAnswer { Unchanged, Saved, Discarded, Cancelled };

// Asks saveQuestion() when the document changed. Yes runs
// Save; a save that did not write the file counts as Cancelled.
SaveAnswer askToSave(Context& c);

// The question's words; the window asks the same at closing.
inline QString saveQuestion() {
    return QStringLiteral("Вы хотите сохранить документ?");
}

// True when the command that asked may go on and replace the document.
inline bool mayReplaceDocument(SaveAnswer a) {
    return a != SaveAnswer::Cancelled;
}
