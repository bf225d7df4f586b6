#pragma once
// The two colouring passes over the whole document.
#include "document/documentcontrol.h"

// Tags blue and bold, everything else black and not bold; the caret goes
// to the start. A text without any ">" is left exactly as it is.
void SelHTML(DocumentControl& tb);

// Basic source: keywords navy and in the case of the keyword list,
// comments green, the rest black; other formatting stays. The caret goes
// to the start.
void VBLight(DocumentControl& tb);
