/*
 * Turns part of Settings into key=value lines and back, and keeps them in a second file whose name
 * is derived from the settings file's. load hands the file's bytes to parse, which updates a
 * Settings that already holds values; save writes what format returns, an empty result meaning
 * that the file should go. The keys written by format must stay the same as those parse compares.
 */
#include "app/settingsextra.h"

#include "app/settings.h"
#include "text/filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace settingsextra {

namespace {
constexpr QByteArrayView kMarker = "[Quillet]";

// out is written on success alone, so a zoom that is not a number leaves the value already in
// Settings.
bool toInt(QByteArrayView text, int& out) {
    bool ok = false;
    const int v = text.toByteArray().trimmed().toInt(&ok);
    if (ok)
        out = v;
    return ok;
}
} // namespace

QString pathFor(const QString& settingsPath) {
    return settingsPath + QStringLiteral(".view");
}

void parse(QByteArrayView data, Settings& s) {
    const QList<QByteArray> lines = data.toByteArray().split('\n');
    QList<RecentFile> recent;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Drops lines without "=" and lines with an empty key. The marker line goes this way too,
        // so parsing does not depend on its presence.
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        // The first "=" alone parts the line, so a value may hold more of them: "recent=a=b" gives
        // the value "a=b".
        const QByteArray value = line.mid(eq + 1);
        if (key == "zoom") {
            toInt(value, s.zoom);
        } else if (key == "newencoding") {
            // A name that is none keeps the default.
            if (const auto e = textfile::encodingFromName(QString::fromLatin1(value))) {
                s.newDocument.encoding = e->encoding;
                s.newDocument.mark = e->mark;
            }
        } else if (key == "newlinebreaks") {
            if (const auto b = textfile::lineBreakFromName(QString::fromLatin1(value)))
                s.newDocument.lineBreak = *b;
        } else if (key == "recent") {
            // A broken entry is dropped, the others kept.
            if (const std::optional<RecentFile> f = RecentFile::fromSetting(value))
                recent << *f;
        }
    }
    // Unlike the other keys, the list is replaced even when no line named it, so entries already
    // in s do not survive.
    s.recentFiles = recent;
}

QByteArray format(const Settings& s) {
    // Settings at their defaults leave the file as it was before the
    // section came.
    const bool newDefault = s.newDocument == textfile::Format{};
    if (s.zoom == 100 && newDefault && s.recentFiles.isEmpty())
        return {};
    QByteArray out = kMarker.toByteArray() + "\r\n";
    out += "zoom=" + QByteArray::number(s.zoom) + "\r\n";
    if (!newDefault) {
        out += "newencoding=" + textfile::encodingName(s.newDocument).toLatin1() + "\r\n";
        out +=
            "newlinebreaks=" + textfile::lineBreakName(s.newDocument.lineBreak).toLatin1() + "\r\n";
    }
    for (const RecentFile& f : s.recentFiles)
        out += "recent=" + f.toSetting() + "\r\n";
    return out;
}

void load(const QString& settingsPath, Settings& s) {
    QFile f(pathFor(settingsPath));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return;
    // Ten entries take a few kilobytes; anything huge is not ours.
    parse(f.read(1 << 20), s);
}

IoResult save(const QString& settingsPath, const Settings& s) {
    const QString path = pathFor(settingsPath);
    const QByteArray data = format(s);
    // An old file left in place would be read by the next load and bring back settings since
    // reset, so a failed removal counts as a failed save.
    if (data.isEmpty()) {
        QFile old(path);
        if (old.exists() && !old.remove())
            return IoResult::failure(old.errorString());
        return IoResult::success();
    }
    return writeFileAtomically(path, data);
}

} // namespace settingsextra
