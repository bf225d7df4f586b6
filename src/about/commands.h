#pragma once
// The Help menu: the help document, the about box and the author's links.
#include "command/command.h"

#include <QList>

QList<Command> aboutCommands();
