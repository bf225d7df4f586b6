#pragma once
// The program as a process, the way scripts run its headless runner.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct RunOutcome {
    int status = -1;
    QByteArray out, err;
    // Standard output as text, without the final line feed.
    QString text() const { return QString::fromUtf8(out).trimmed(); }
};

inline RunOutcome runQuillet(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral(QUILLET_EXE), args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
