#pragma once
// Replace all: every occurrence of a text, letter case ignored.
#include <QString>
#include <QStringView>

// Replaces each occurrence of `from` in `text` by `to`, comparing without
// regard to letter case (any script: Latin, Cyrillic, Greek ...). The scan
// runs from the first character and goes on after each replaced part, so
// occurrences never overlap and the new text is never scanned again. An
// empty `from` replaces nothing.
QString replaceAllNoCase(QStringView text, QStringView from, QStringView to);
