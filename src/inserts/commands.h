#pragma once
// The commands of the insert menu "Вставка".
#include "command/command.h"

#include <QList>

QList<Command> insertsCommands();

// The generated inserts, one function per menu item; the fixed texts are
// listed in inserts/reference.h and the symbol table in inserts/symboltable.h.
void pastesymbolabetkaen(Context& ctx);
void pastesymbolabetkaru(Context& ctx);
void pastesymbolabetkaua(Context& ctx);
void pastesymbolrndnum(Context& ctx);
void pastesymbolrndsymbol(Context& ctx);
void pastenowdate(Context& ctx);
void pastenowtimr(Context& ctx);
void pastenowtimeletter(Context& ctx);
void pastegymnru(Context& ctx);
void gymnsu(Context& ctx);
void pastegymnst(Context& ctx);
void pastegymnruua(Context& ctx);
