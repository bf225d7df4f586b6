#pragma once
// The part of the settings file after its numbered lines: a line
// "[Quillet]" and then one "key=value" line each, in ASCII (texts in
// percent-encoded UTF-8), so that the Windows-1251 lines before it read as
// they always have and a file from before it has none. Unknown keys and
// broken lines are skipped.
#include <QByteArray>
#include <QByteArrayView>

struct Settings;

namespace settingsextra {
// Where the section starts in a settings file (its marker line), or the
// file's size when it has none.
qsizetype start(QByteArrayView data);
// Reads the section (from its marker on) into s.
void parse(QByteArrayView section, Settings& s);
// The section as written, marker included; CR LF after each line. Empty
// when every setting in it has its default.
QByteArray format(const Settings& s);
} // namespace settingsextra
