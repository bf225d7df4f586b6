/*
 * Works out where the help file, web page and mail link are, and gives them to the desktop through
 * Services. The help path is looked up afresh for each launch, and the same string then serves
 * both the launch and the text shown if it fails. The web and mail commands pass their address to
 * openOrReport instead.
 */
#include "about/links.h"

#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef QUILLET_WEBSITE
// Must be a plain string literal, like the other settings here, because QStringLiteral builds its
// data at compile time.
#define QUILLET_WEBSITE "https://quillet.example.org/"
#endif
#ifndef QUILLET_MAIL
#define QUILLET_MAIL "quillet@example.org"
#endif
// The data folder relative to the install prefix, and the program folder
// relative to it, as the build laid them out (share, bin).
#ifndef QUILLET_DATADIR
#define QUILLET_DATADIR "share"
#endif
#ifndef QUILLET_BINDIR
#define QUILLET_BINDIR "bin"
#endif

namespace about {

QString authorName() {
    return QStringLiteral("Команда Quillet");
}
QString webAddress() {
    return QStringLiteral(QUILLET_WEBSITE);
}
QString mailAddress() {
    return QStringLiteral(QUILLET_MAIL);
}
QString mailLink() {
    // Joined with + because QString::arg would take the "%20" for a place marker.
    return QStringLiteral("mailto:") + mailAddress() + QStringLiteral("?subject=Quillet%201.0");
}

QString helpDocumentPath(const QString& programDir, const QStringList& dataDirs) {
    QString beside = QDir(programDir).filePath(QStringLiteral("help.htm"));
    if (QFileInfo(beside).isFile())
        return beside;
    for (const QString& dir : dataDirs) {
        const QString candidate = QDir(dir).filePath(QStringLiteral("help.htm"));
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return beside;
}

QString helpFailedMessage(const QString& path, const QString& reason) {
    const QString why =
        reason.isEmpty() ? QStringLiteral("её не открыла программа просмотра") : reason;
    // Both values go into one arg call, so a "%2" inside the reason stays as it is; chained calls
    // would replace it with the path.
    return QStringLiteral("Не удалось открыть справку: %1.\nФайл справки: «%2». Его можно "
                          "открыть в любом браузере.")
        .arg(why, QDir::toNativeSeparators(path));
}

QString helpDocumentPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // <prefix>/bin/quillet finds <prefix>/share/quillet/help.htm, wherever
    // the prefix is; then the desktop's own data folders.
    int levels = int(QStringLiteral(QUILLET_BINDIR).split(u'/', Qt::SkipEmptyParts).size());
    // Climbs one folder for each part of QUILLET_BINDIR: "bin" gives one "/..", "lib/quillet"
    // would give two. With the program in /usr/bin, cleanPath turns /usr/bin/../share/quillet into
    // /usr/share/quillet.
    QString prefix = programDir;
    for (int i = 0; i < levels; ++i)
        prefix += QStringLiteral("/..");
    QStringList dataDirs{QDir::cleanPath(prefix + QStringLiteral("/") +
                                         QStringLiteral(QUILLET_DATADIR) +
                                         QStringLiteral("/quillet"))};
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dataDirs << QDir(dir).filePath(QStringLiteral("quillet"));
    return helpDocumentPath(programDir, dataDirs);
}

} // namespace about

void helpdoc(Services& ui) {
    // The callback below holds its own copy of this path, so it does not depend on this function
    // still running.
    const QString path = about::helpDocumentPath();
    (void)ui.shellOpen(
        path, [path](const QString& reason) { return about::helpFailedMessage(path, reason); });
}

void helpsite(Services& ui) {
    openOrReport(ui, about::webAddress());
}

void helpmail(Services& ui) {
    openOrReport(ui, about::mailLink());
}
