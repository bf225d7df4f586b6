#pragma once
// Case, word rearrangement, statistics, syllables, transliteration, the
// cipher and the code pages: the menu items and the commands behind them.
#include "command/command.h"

QList<Command> transformCommands();

// One function per menu item, for the window and the tests.
void formatregup(Context& ctx);
void formatregdown(Context& ctx);
void formatregfirst(Context& ctx);
void formatregsecond(Context& ctx);
void formatregrnd(Context& ctx);

void formatdrob(Context& ctx);
void formatselcol(Context& ctx);
void formatselrev(Context& ctx);
void formatselrev2(Context& ctx);
void formatseldelspace(Context& ctx);

void formatfichishifr(Context& ctx);
void formatfichirutoen(Context& ctx);
void formatfichirutoen2(Context& ctx);
void formatfichifich(Context& ctx);

void formatcodeDOS(Context& ctx);
void formatcodeKOI(Context& ctx);
void formatcodeWIN(Context& ctx);

void formatstat(Context& ctx);
