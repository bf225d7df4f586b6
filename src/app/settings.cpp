#include "app/settings.h"

#include "text/cp1251.h"
#include "text/filemessages.h"
#include "text/fileread.h"
#include "text/filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>
#include <limits>

QStringList settingsItems(const QByteArray& data) {
    const QString text = cp1251::decode(data);
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto atLineEnd = [&](qsizetype k) { return k >= n || text[k] == u'\r' || text[k] == u'\n'; };
    auto skipLineEnd = [&](qsizetype& k) {
        if (k < n && text[k] == u'\r')
            ++k;
        if (k < n && text[k] == u'\n')
            ++k;
    };
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == u'"') {
            // A quote left open ends with its line, so that it cannot take
            // the line break and the items after it into the path.
            qsizetype end = i + 1;
            while (end < n && text[end] != u'"' && !atLineEnd(end))
                ++end;
            item = text.mid(i + 1, end - i - 1);
            i = end < n && text[end] == u'"' ? end + 1 : end;
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && text[i] != u',' && !atLineEnd(i))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !atLineEnd(i))
                ++i;
            item = text.mid(start, i - start).trimmed();
        }
        if (i < n && text[i] == u',')
            ++i;
        else
            skipLineEnd(i);
        items << item;
    }
    return items;
}

bool settingsFlag(const QString& item, bool fallback) {
    QString s = item.trimmed();
    if (s.size() >= 2 && s.startsWith(u'#') && s.endsWith(u'#'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    return ok ? v != 0 : fallback;
}

namespace {

bool toRate(const QString& item, double& out) {
    bool ok = false;
    const double v = QLocale::c().toDouble(item.trimmed(), &ok);
    // No money is paid for a currency at a rate of zero or less: such a
    // rate is not set, as a missing one is.
    if (!ok || !std::isfinite(v) || v <= 0)
        return false;
    out = v / 100.0;
    return true;
}

bool toColor(const QString& item, quint32& out) {
    bool ok = false;
    const qlonglong v = item.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return false;
    out = quint32(v);
    return true;
}

} // namespace

Settings parseSettings(const QByteArray& data) {
    Settings s;
    const QStringList items = settingsItems(data);
    // Eight items a group, unless the count says the file is an older one.
    const qsizetype group = items.size() % 8 == 0 && items.size() % 7 != 0 ? 8 : 7;
    const qsizetype groups = items.size() / group;
    if (groups == 0)
        return s;
    const qsizetype b = (groups - 1) * group;
    toColor(items[b], s.backColor);
    toRate(items[b + 1], s.euroRate);
    toRate(items[b + 2], s.dollarRate);
    s.exitOnEsc = settingsFlag(items[b + 3]);
    s.dosToWin = settingsFlag(items[b + 4]);
    s.joinVSK = settingsFlag(items[b + 5]);
    s.calcPath = items[b + 6];
    if (group == 8)
        s.spellCheck = settingsFlag(items[b + 7], true);
    return s;
}

namespace {
QString rateText(double rate) {
    // Stored times 100, at most 15 significant digits, so that a rate with
    // at most two decimals is a whole number.
    return QString::number(rate * 100.0, 'g', 15);
}
QString flagText(bool on) {
    return on ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}
} // namespace

QByteArray formatSettings(const Settings& s) {
    QString out;
    const QString eol = QStringLiteral("\r\n");
    out += QString::number(qint32(s.backColor)) + eol;
    out += rateText(s.euroRate) + eol;
    out += rateText(s.dollarRate) + eol;
    out += flagText(s.exitOnEsc) + eol;
    out += flagText(s.dosToWin) + eol;
    out += flagText(s.joinVSK) + eol;
    out += u'"' + s.calcPath + u'"' + eol;
    out += flagText(s.spellCheck) + eol;
    return cp1251::encode(out);
}

bool storableCalcPath(const QString& path) {
    return !path.contains(u'"') && cp1251::canEncode(path);
}

SettingsLoad loadSettings(const QString& path) {
    SettingsLoad r;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return r;
    if (!info.isFile()) {
        r.error = info.isDir() ? filemessages::folderNotFile() : filemessages::notRegularFile();
        return r;
    }
    // Read whole or not at all: items cut at a limit would read as other
    // items, and a file read in part is never written back.
    const FileRead read = readDocumentFile(path, kMaxSettingsFileBytes);
    if (!read) {
        r.error = read.error;
        return r;
    }
    const QByteArray& data = read.value;
    r.settings = parseSettings(data);
    r.found = true;
    return r;
}

IoResult saveSettings(const QString& path, const Settings& s) {
    return writeFileAtomically(path, formatSettings(s));
}

QString defaultSettingsPath() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QFileInfo info(dir);
    if (info.isDir() && info.isWritable())
        return QDir(dir).filePath(QStringLiteral("settings"));
    const QString conf = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(conf);
    return QDir(conf).filePath(QStringLiteral("settings"));
}
