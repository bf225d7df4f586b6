#pragma once
// The encoding and line breaks a new document gets, chosen in the Settings
// menu and kept in the settings file. Their check marks are where the
// choice lives while the program runs, as for the other settings.
#include "command/command.h"

// The format New and New HTML give the document: the checked encoding and
// line break, Windows-1251 and CR LF when none is checked.
textfile::Format newDocumentFormat(const WindowPort& window);

// Checks the items of a format (an encoding or a break it has no item for
// keeps the defaults' items).
void showNewDocumentFormat(WindowPort& window, const textfile::Format& f);

// The two submenus of the Settings menu and their items.
QList<Command> newFormatCommands();
