/*
 * Ties the document's begin and end calls to one scope, so an early return still closes the
 * command.
 */
#include "command/command.h"

CommandScope::CommandScope(DocumentControl& tb) : tb_(tb) {
    tb_.beginCommand();
}

CommandScope::~CommandScope() {
    tb_.endCommand();
}
