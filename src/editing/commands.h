#pragma once
// The editing commands: the Edit menu, the font colour and clear-format
// items of the Format menu, and the formatting bar's controls (parent
// kToolbar, named after their controls, runnable by name).
#include "command/command.h"

#include <QList>

QList<Command> editingCommands();

// The bar's sort button: the selected lines in ascending order by the
// locale, letter case ignored, put back as plain text.
void toolsAZ(Context& ctx);
