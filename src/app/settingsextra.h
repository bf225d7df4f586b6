#pragma once
// The settings that came after the settings file's numbered lines (the
// view's zoom, new documents' encoding and line breaks, the recent files) live in a file of their
// own beside it, named after it with ".view" added, so that the settings file stays the lines it
// always was. The file holds a line "[Quillet]" and then one "key=value" line each, in ASCII (texts
// in percent-encoded UTF-8). Unknown keys and broken lines are skipped; a missing or unreadable
// file leaves the defaults.
#include "text/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct Settings;

namespace settingsextra {
// The file beside the settings file at settingsPath.
QString pathFor(const QString& settingsPath);
// Reads the file's lines into s.
void parse(QByteArrayView data, Settings& s);
// The file's lines; empty when every setting in it has its default.
QByteArray format(const Settings& s);
// Reads the file beside the settings file, if there is one, into s.
void load(const QString& settingsPath, Settings& s);
// Writes it anew, whole or not at all; with every setting at its default
// there is no file.
[[nodiscard]] IoResult save(const QString& settingsPath, const Settings& s);
} // namespace settingsextra
