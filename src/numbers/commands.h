#pragma once
// The commands of "Преобразование чисел" and "Работа с деньгами".
#include "command/command.h"

#include <QList>

QList<Command> numbersCommands();

// One function per menu item.
void formatnumwritenum(Context& ctx);
void formatnumrym(Context& ctx);
void formatnumNumSystem(Context& ctx);
void formatmoneysumma(Context& ctx);
void formatmoneysummagrn(Context& ctx);
void formatmoneysummadol(Context& ctx);
void formatmoneysummaeuro(Context& ctx);
void formatmoneydollar(Context& ctx);
void formatmoneyeuro(Context& ctx);
