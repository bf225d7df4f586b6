#pragma once
// The help document, the author's web page and the mail link, and the
// commands that open them through the desktop's launcher.
#include <QString>
#include <QStringList>

class Services;

namespace about {

// Who made Quillet, and where to find them. The web and mail addresses
// are build settings (QUILLET_WEBSITE, QUILLET_MAIL).
QString authorName();
QString webAddress();
QString mailAddress();
// "mailto:" + the address + "?subject=Quillet%201.0".
QString mailLink();

// Where help.htm lies: beside the program first, then in each data folder
// given (the installed share/quillet folders). When it is found nowhere,
// the path beside the program, so that the launcher is still asked.
QString helpDocumentPath(const QString& programDir, const QStringList& dataDirs);
// The same for this program: its own folder, then <prefix>/share/quillet
// relative to it, then the desktop's data folders.
QString helpDocumentPath();

// What a failed opening of the help says: why, and where the file is, so
// that it can be opened by hand.
QString helpFailedMessage(const QString& path, const QString& reason);

} // namespace about

// The menu items. A launch that fails says so, with the path or address, so
// that it can be opened by hand.
void helpdoc(Services& ui);
void helpsite(Services& ui);
void helpmail(Services& ui);
