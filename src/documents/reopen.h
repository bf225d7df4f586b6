#pragma once
// «Открыть заново в кодировке»: the document's file read again from the
// disk in the encoding the user names, for a file whose encoding was taken
// wrong. Only a plain-text document with a file of its own can be.
#include "command/command.h"

// Reads the file again as e, through the one open function, after the save
// question when the document changed.
void reopenIn(Context& c, textfile::Encoding e);

// The submenu of the File menu and its seven items.
QList<Command> reopenCommands();
