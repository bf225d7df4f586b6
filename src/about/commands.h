#pragma once
// The Help menu: the help document, the about box and the author's links.
#include "platform/command.h"

#include <QList>

QList<Command> aboutCommands();
