#pragma once
// The memory a step takes at its peak, as the system counts it: the
// process's peak resident size is reset before the step and read after.
#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace benchmem {

inline int64_t statusKiB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Resets the peak to what is resident now.
inline void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The peak resident size in bytes since the last reset, beyond `base`.
struct Peak {
    int64_t base = 0;
    void start() {
        resetPeak();
        base = statusKiB("VmRSS");
    }
    double extraBytes() const { return double(statusKiB("VmHWM") - base) * 1024.0; }
};

} // namespace benchmem
