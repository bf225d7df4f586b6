#pragma once
#include "platform/command.h"

QList<Command> documentsCommands();
