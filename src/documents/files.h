#pragma once
// New, open, save and print of the one document.
#include "command/command.h"

void mnufilenew(Context& c);
void mnufilenewhtml(Context& c);
void mnufileopen(Context& c);
void mnufilesave(Context& c);
// Save as the menu item runs it; true when the document reached its file.
bool saveDocument(Context& c);
void mnufileprint(Context& c);

// Writes the document's plain text as its file was written (encoding,
// mark, line breaks, the final break). Asks first when the text holds
// characters the encoding lacks. True when the file was written.
bool writePlainText(Context& c, const QString& path, const QString& text);
