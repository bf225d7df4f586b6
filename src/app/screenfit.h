#pragma once
// Keeping a window within the room its screen gives it.
class QWidget;

// Moves a window that reaches past its screen's room back inside it, as
// far as it fits.
void moveWithinScreen(QWidget* w);

// A window larger than its screen's room (its frame came after its size,
// or it moved to a smaller screen) is brought within it, close box and
// all. True when it had to be.
bool fitWithinScreen(QWidget* w);
