#include "documents/savequestion.h"

#include "documents/files.h"

bool documentChanged(const DocumentControl& tb, const AppState& state) {
    // Read first: a text still going in is put in, and its saved state
    // set, before the two are compared.
    const TextDigest now = tb.textDigest();
    if (now != state.savedText)
        return true;
    // Only a formatted file loses formatting; the RTF is built only when
    // the text alone says nothing changed.
    return state.formattedFile && tb.textRTF() != state.savedRtf;
}

SaveAnswer askToSave(Context& c) {
    if (!documentChanged(c.tb, c.state))
        return SaveAnswer::Unchanged;
    switch (c.ui.msgBox(saveQuestion(), MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes:
        return saveDocument(c) ? SaveAnswer::Saved : SaveAnswer::Cancelled;
    case MsgResult::No:
        return SaveAnswer::Discarded;
    default:
        return SaveAnswer::Cancelled;
    }
}
