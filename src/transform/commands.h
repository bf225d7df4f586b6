#pragma once
// Case, word rearrangement, statistics, syllables, transliteration, the
// cipher and the code pages: the menu items and the commands behind them.
#include "command/command.h"

QList<Command> transformCommands();

// One function per menu item, for the window and the tests.
void formatregup(DocumentControl& tb);
void formatregdown(DocumentControl& tb);
void formatregfirst(DocumentControl& tb);
void formatregsecond(DocumentControl& tb);
void formatregrnd(Context& ctx);

void formatdrob(Context& ctx);
void formatselcol(DocumentControl& tb);
void formatselrev(DocumentControl& tb);
void formatselrev2(DocumentControl& tb);
void formatseldelspace(DocumentControl& tb);

void formatfichishifr(Context& ctx);
void formatfichirutoen(DocumentControl& tb);
void formatfichirutoen2(DocumentControl& tb);
void formatfichifich(DocumentControl& tb);

void formatcodeDOS(DocumentControl& tb);
void formatcodeKOI(DocumentControl& tb);
void formatcodeWIN(DocumentControl& tb);

void formatstat(Context& ctx);
