#include "app/settingsextra.h"

#include "app/settings.h"

#include <QList>

namespace settingsextra {

namespace {
constexpr QByteArrayView kMarker = "[Quillet]";

bool toInt(QByteArrayView text, int& out) {
    bool ok = false;
    const int v = text.toByteArray().trimmed().toInt(&ok);
    if (ok)
        out = v;
    return ok;
}
} // namespace

qsizetype start(QByteArrayView data) {
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype end = data.indexOf('\n', from);
        if (end < 0)
            end = data.size();
        if (data.sliced(from, end - from).toByteArray().trimmed() == kMarker)
            return from;
        from = end + 1;
    }
    return data.size();
}

void parse(QByteArrayView section, Settings& s) {
    const QList<QByteArray> lines = section.toByteArray().split('\n');
    QList<RecentFile> recent;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        if (key == "zoom") {
            toInt(value, s.zoom);
        } else if (key == "recent") {
            // A broken entry is dropped, the others kept.
            if (const std::optional<RecentFile> f = RecentFile::fromSetting(value))
                recent << *f;
        }
    }
    s.recentFiles = recent;
}

QByteArray format(const Settings& s) {
    // Settings at their defaults leave the file as it was before the
    // section came.
    if (s.zoom == 100 && s.recentFiles.isEmpty())
        return {};
    QByteArray out = kMarker.toByteArray() + "\r\n";
    out += "zoom=" + QByteArray::number(s.zoom) + "\r\n";
    for (const RecentFile& f : s.recentFiles)
        out += "recent=" + f.toSetting() + "\r\n";
    return out;
}

} // namespace settingsextra
