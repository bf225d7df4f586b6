// Prints the text Quillet reads from each .docx or .odt given, into a
// folder given first, one .txt per file (UTF-8, LF), for the comparison
// with LibreOffice (tools/office-compare.sh); the notes after the
// «__________» line are left out, as LibreOffice's text export leaves them.
// A file that fails gets its reason in a .err instead. --without-frames
// leaves out text boxes and shapes' text, which LibreOffice's export leaves
// out too.
#include "office/office.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    office::ReadOptions options;
    if (!args.isEmpty() && args.front() == QLatin1String("--without-frames")) {
        options.frames = false;
        args.removeFirst();
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: officetext [--without-frames] OUTDIR FILE...\n");
        return 2;
    }
    const QDir out(args[0]);
    for (const QString& path : args.mid(1)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        QElapsedTimer t;
        t.start();
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        const office::ReadResult r = office::read(data, c, options);
        const qint64 ms = t.elapsed();
        const QString base = out.filePath(QFileInfo(path).completeBaseName());
        std::printf("%lld\t%s\n", static_cast<long long>(ms),
                    qPrintable(QFileInfo(path).fileName()));
        if (!r) {
            QFile e(base + QStringLiteral(".err"));
            if (e.open(QIODevice::WriteOnly))
                e.write(r.error.toUtf8());
            continue;
        }
        QString text = doc.toPlainText();
        const qsizetype line = text.lastIndexOf(QStringLiteral("\n__________\n"));
        if (line >= 0)
            text.truncate(line);
        QFile o(base + QStringLiteral(".txt"));
        if (o.open(QIODevice::WriteOnly))
            o.write(text.toUtf8());
    }
    return 0;
}
