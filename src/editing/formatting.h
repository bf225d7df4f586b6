#pragma once
// The formatting bar's controls and the character-format commands of the
// Format menu. In an HTML document the style, alignment and list buttons
// run the HTML wrapping commands by name instead.
#include "command/command.h"

#include <optional>

// Font name and size combo boxes; each reads its box through the window.
void Combo3choice(Context& ctx); // a font name chosen
void Combo1choice(Context& ctx); // a size chosen from the list
void Combo1enter(Context& ctx);  // Enter pressed in the size box

// Style buttons: each inverts its property of the selection. A selection
// that is partly on becomes on all over.
void Command13(Context& ctx); // bold
void Command14(Context& ctx); // italic
void Command15(Context& ctx); // underline
void Command20(Context& ctx); // strike-through
void toolsmark(Context& ctx); // bulleted list

// Alignment buttons.
void Command8(Context& ctx);  // left
void Command9(Context& ctx);  // centre
void Command10(Context& ctx); // right

// Shifting the left-aligned paragraphs of the selection 300 twips to the
// right or left, each from its own indents, which stay bounded by 0 and by
// the main window's width in twips. Other alignments, and a selection whose
// alignment is mixed, are left alone.
void shiftRight(DocumentControl& tb, int windowWidth);
void shiftLeft(DocumentControl& tb, int windowWidth);
// The main window's width in twips as the shift buttons see it: the window
// keeps the document 100 twips narrower than itself.
int mainWindowWidth(const DocumentControl& tb);
void Command3(Context& ctx); // shift right
void Command4(Context& ctx); // shift left

// The colour dialog, starting from the colour last chosen; its colour
// becomes the selection's (a cancelled dialog still applies the colour it
// holds).
void formatselfontcolor(Context& ctx);
// The whole document back to plain character formatting: bold, italic,
// underline and strike-through off, 12 points, left-aligned; the caret at
// the start. Font name, colour, indents and lists stay.
void formatclean(Context& ctx);

// The HTML wrapping command a bar button runs in an HTML document, or an
// empty text for a button that formats the rich text in either mode.
QString htmlCommandFor(const QString& button);

// The size box's check: a number by the locale and a size the control can
// set. std::nullopt when the text is not one.
std::optional<double> fontSizeFromText(const QString& text);
