#include "text/memoryroom.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace {

// A "Name:   123 kB" field of a /proc file, in bytes; -1 when missing.
qint64 procField(const char* file, const char* name) {
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) {
            bool ok = false;
            const qint64 kib = line.mid(key.size()).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kib * 1024 : -1;
        }
    return -1;
}

// What a limit leaves beyond what is in use; unlimited: the most there is.
qint64 leftUnder(int resource, const char* inUse) {
    rlimit l{};
    if (::getrlimit(resource, &l) != 0 || l.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<qint64>::max();
    const qint64 used = std::max<qint64>(0, procField("/proc/self/status", inUse));
    return std::max<qint64>(0, qint64(l.rlim_cur) - used);
}

} // namespace

qint64 availableMemory() {
    qint64 room = std::numeric_limits<qint64>::max();
    const qint64 available = procField("/proc/meminfo", "MemAvailable");
    const qint64 swap = procField("/proc/meminfo", "SwapFree");
    if (available >= 0)
        room = available + std::max<qint64>(0, swap);
    room = std::min(room, leftUnder(RLIMIT_AS, "VmSize"));
    room = std::min(room, leftUnder(RLIMIT_DATA, "VmData"));
    return room;
}

qint64 memoryToHold(const QByteArray& data) {
    // A paragraph costs the document some hundred bytes whatever its
    // length; a file of short lines needs far more than its size says.
    const qint64 paragraphs = qint64(data.count('\n')) + qint64(data.count("\\par"));
    return qint64(data.size()) * 6 + paragraphs * 300 + (qint64(64) << 20);
}

QString memoryText(qint64 bytes) {
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    if (bytes >= (qint64(1) << 30))
        return QStringLiteral("%1 ГБ").arg(ru.toString(double(bytes) / double(1 << 30), 'f', 1));
    return QStringLiteral("%1 МБ").arg(std::max<qint64>(1, bytes >> 20));
}
