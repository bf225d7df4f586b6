// Start-up: the editor's window, or the headless runner when any of its
// options is given.
#include "app/form1.h"
#include "app/recovery.h"
#include "app/runner.h"
#include "platform/qtservices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "about/icon.h"

#include <cstdio>

namespace {

QtMessageHandler defaultHandler = nullptr;

// Without a window, Qt's notes about the missing display (no runtime
// folder, no raise() on the offscreen platform) tell a script nothing.
void quietHeadlessMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) ||
         text.startsWith(QLatin1String("This plugin does not support"))))
        return;
    if (defaultHandler)
        defaultHandler(type, context, text);
}

} // namespace

int quilletMain(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Result<RunnerOptions> opts = parseRunnerArguments(args);
    if (!opts) {
        std::fprintf(stderr, "quillet: %s\n%s", qPrintable(opts.error), qPrintable(runnerUsage()));
        return 2;
    }
    if (opts->help) {
        std::fputs(runnerUsage().toUtf8().constData(), stdout);
        return 0;
    }
    const bool windowless = opts->headless || opts->listCommands;
    if (windowless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (windowless)
        defaultHandler = qInstallMessageHandler(quietHeadlessMessages);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    QApplication::setOrganizationName(QStringLiteral("quillet"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillet"));
    // Qt's own buttons (Yes, No, Cancel) speak the interface's language.
    QTranslator qtRussian;
    if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);
    if (opts->listCommands)
        return listCommands();
    if (opts->headless)
        return runHeadless(opts.value);
    // Drawn, so it costs fonts: only for the window, which shows it.
    QApplication::setWindowIcon(quilletIcon());

    if (!opts->locale.isEmpty())
        QLocale::setDefault(QLocale(opts->locale));
    QtServices ui;
    Form1 w(ui);
    Form1::StartOptions start;
    start.settingsPath = opts->settingsPath.isEmpty() ? defaultSettingsPath() : opts->settingsPath;
    start.documentPath = opts->document;
    start.shownNext = true;
    w.enableRecovery(Recovery::defaultFolder());
    // A document that cannot be read has been reported in a box; the
    // window starts without it.
    (void)w.load(start);
    w.show();
    w.offerRecovery();
    return app.exec();
}
