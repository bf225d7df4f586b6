#pragma once
// The settings file: eight items (seven in files from before the spelling
// check), Windows-1251, each line ended by CR LF.
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct Settings {
    quint32 backColor = 0xFFFFFF; // 0x00BBGGRR
    double euroRate = 0;
    double dollarRate = 0;
    bool exitOnEsc = false; // setprogexit
    bool dosToWin = false;  // setprogDOS2WIN
    bool joinVSK = false;   // settingbit
    QString calcPath;
    bool spellCheck = true; // setprogspell; on in a file that predates it
};

// Splits the file into items: blanks before an item are skipped; a quoted
// item runs to its closing quote, or to the end of its line when the quote
// is never closed; any other item runs to a comma or the end of its line.
QStringList settingsItems(const QByteArray& data);

// The last complete group of items wins; with none, the defaults. A file
// holds groups of eight, or of seven when written before the spelling
// switch came, which then reads as on.
// An item that does not convert keeps its default; so does a rate of zero
// or less, which means "not set".
Settings parseSettings(const QByteArray& data);
QByteArray formatSettings(const Settings& s);

// Flags read by the text-to-boolean rule: a number is on when not zero;
// True and False in any case, also between two number signs.
bool settingsFlag(const QString& item, bool fallback = false);

// A settings file is a few dozen bytes; one beyond this is not read at all.
inline constexpr qint64 kMaxSettingsFileBytes = qint64(16) << 20;

struct SettingsLoad {
    Settings settings;
    bool found = false; // false: missing or unreadable, defaults used
    QString error;      // why a file that is there could not be read whole
};
SettingsLoad loadSettings(const QString& path);
IoResult saveSettings(const QString& path, const Settings& s);

// True when the path survives the settings file: Windows-1251 and no
// double quote, which would end the item.
bool storableCalcPath(const QString& path);

// Where the settings file lies: beside the program when that folder can be
// written, else in the user's configuration folder.
QString defaultSettingsPath();
