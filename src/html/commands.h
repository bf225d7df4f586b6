#pragma once
// The HTML menu: template, tags, special characters, selection wrapping,
// colour, picture, hyperlink, table, body style and form objects.
#include "command/command.h"

#include <QList>

QList<Command> htmlCommands();

// The commands that need more than a fixed text, callable directly.
void HTMNew(DocumentControl& tb);
void HTMTagBR(DocumentControl& tb);
void htmleditsp(DocumentControl& tb);
void htmleditcolor(DocumentControl& tb, Services& ui);
void htmleditsize(DocumentControl& tb, Services& ui);
void HTMColor(DocumentControl& tb, Services& ui);
void HTMPict(DocumentControl& tb, Services& ui, AppState& state);
void HTMHyper(DocumentControl& tb);
void HTMTable(DocumentControl& tb, Services& ui);
void HTMStyle(DocumentControl& tb, Services& ui);

// Wraps the selection: open + selection + close, caret after it.
void wrapSelection(DocumentControl& tb, const QString& open, const QString& close);
