#include "about/links.h"

#include "about/form2.h"
#include "platform/command.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef QUILLET_WEBSITE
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

QString helpDocumentPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // <prefix>/bin/quillet finds <prefix>/share/quillet/help.htm, wherever
    // the prefix is; then the desktop's own data folders.
    int levels = int(QStringLiteral(QUILLET_BINDIR).split(u'/', Qt::SkipEmptyParts).size());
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
    ui.shellOpen(about::helpDocumentPath());
}

void helpsite(Services& ui) {
    ui.shellOpen(about::webAddress());
}

void helpmail(Services& ui) {
    ui.shellOpen(about::mailLink());
}

void helpabout(Context& ctx) {
    auto* box = qobject_cast<Form2*>(ctx.window.ownedWindow(QStringLiteral("Form2")));
    if (box && box->isVisible()) {
        box->raise();
        box->activateWindow();
        return;
    }
    if (!box) {
        box = new Form2(ctx.ui, ctx.state, ctx.window.widget());
        ctx.window.adoptWindow(QStringLiteral("Form2"), box);
    }
    // Opening draws from the program's generator without seeding it.
    box->load(ctx.state.random.next());
    box->show();
    box->raise();
    box->activateWindow();
}
