#pragma once
// The automatic recode of a freshly loaded document: when its first
// characters look like DOS text read as Windows-1251, the whole document is
// converted from DOS, as the "c DOS" command does; otherwise it is left
// alone. Nothing is shown either way. The window calls it after start-up,
// Open and a drop, while its option is checked.
class DocumentControl;

void autocode(DocumentControl& tb);
