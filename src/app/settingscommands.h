#pragma once
// The Settings menu and the calculator button: they need only the services
// and the program's state, not the window.
#include "command/command.h"

#include <QList>

QList<Command> settingsCommands();
