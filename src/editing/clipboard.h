#pragma once
// Clipboard commands and select all. The clipboard carries plain text only.
#include "command/command.h"

// The selection's plain text to the clipboard, then the selection deleted.
void editcut(Context& ctx);
// The selection's plain text to the clipboard.
void editcopy(Context& ctx);
// The clipboard's plain text replaces the selection and is left selected
// (a clipboard without text deletes the selection).
void editpaste(Context& ctx);
// The focus to the document, then the whole text selected.
void editselectall(Context& ctx);

// The bar's buttons: Cut and Copy give the document the focus first.
void toolscut(Context& ctx);
void toolscopy(Context& ctx);
void toolspaste(Context& ctx);
