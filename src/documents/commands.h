/*
 * Gives the commands for documents and their encoding as one list.
 */
#pragma once
#include "command/command.h"

QList<Command> documentsCommands();
