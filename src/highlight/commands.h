#pragma once
// The colouring passes of the Format menu.
#include "platform/command.h"

#include <QList>

QList<Command> highlightCommands();
