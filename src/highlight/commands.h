#pragma once
// The colouring passes of the Format menu.
#include "command/command.h"

#include <QList>

QList<Command> highlightCommands();
