#pragma once
// The Settings menu's choice of how the next plain-text save writes the
// document: its encoding and its line breaks. The text itself stays as
// it is; only the file changes.
#include "command/command.h"

void setcode1251(Context& c);
void setcodeutf8(Context& c);
void setcodeutf16(Context& c);
void setcodekoi8r(Context& c);
void setcodecp866(Context& c);
void setcodeiso88595(Context& c);
void setcodemaccyrillic(Context& c);
void setbreakcrlf(Context& c);
void setbreaklf(Context& c);

// The submenus and their items, checkable, one of each checked.
QList<Command> encodingCommands();
