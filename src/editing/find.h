#pragma once
// Find and Replace all, both asking for their texts in input boxes.
#include "command/command.h"

// Asks for a text and lets the document control select its next
// occurrence. Nothing is shown when it does not occur.
void Editfind(Context& ctx);
void toolsfind(Context& ctx);

// Asks for the old and the new text, then replaces every occurrence of the
// old one, letter case ignored, in the selection or, with nothing selected,
// in the whole document, which is set back as plain text.
void editreplace(Context& ctx);
