/*
 * Turns a recent file's entry into one line of settings text and back, and keeps the list newest
 * first without doubles. The list functions compare files through samePath(), so one file spelled
 * in two ways has one entry.
 */
#include "app/recentlist.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

QByteArray RecentFile::toSetting() const {
    // ';' and everything outside ASCII are encoded, so that the path cannot
    // break the entry or the settings file's code page.
    return QUrl::toPercentEncoding(path, "/") + ';' + QByteArray::number(size) + ';' +
           QByteArray::number(modified) + ';' + QByteArray::number(anchor) + ';' +
           QByteArray::number(caret) + ';' + QByteArray::number(firstLine);
}

std::optional<RecentFile> RecentFile::fromSetting(QByteArrayView text) {
    const QList<QByteArray> parts = text.toByteArray().trimmed().split(';');
    if (parts.size() != 6)
        return std::nullopt;
    RecentFile f;
    f.path = QUrl::fromPercentEncoding(parts[0]);
    // Decoding can bring in a null character from "%00", so the check follows it.
    if (f.path.isEmpty() || !QDir::isAbsolutePath(f.path) || f.path.contains(QChar(0)))
        return std::nullopt;
    bool ok[5] = {};
    f.size = parts[1].toLongLong(&ok[0]);
    f.modified = parts[2].toLongLong(&ok[1]);
    f.anchor = parts[3].toLongLong(&ok[2]);
    f.caret = parts[4].toLongLong(&ok[3]);
    f.firstLine = parts[5].toInt(&ok[4]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return std::nullopt;
    // The size is not checked here, as -1 is a proper value for a missing file.
    if (f.anchor < 0 || f.caret < 0 || f.firstLine < 0)
        return std::nullopt;
    return f;
}

namespace recent {

// Compares spelling only: "/a/../b" equals "/b", but links are not followed and letter case
// counts.
bool samePath(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// `file` must not refer into `list`, since its old entry is erased before it is prepended.
void note(QList<RecentFile>& list, const RecentFile& file) {
    remove(list, file.path);
    list.prepend(file);
    while (list.size() > kMax)
        list.removeLast();
}

bool remove(QList<RecentFile>& list, const QString& path) {
    return list.removeIf([&](const RecentFile& f) { return samePath(f.path, path); }) > 0;
}

// The pointer holds only until the list changes.
const RecentFile* find(const QList<RecentFile>& list, const QString& path) {
    for (const RecentFile& f : list)
        if (samePath(f.path, path))
            return &f;
    return nullptr;
}

namespace {
// A folder of more than this many characters loses its middle.
constexpr qsizetype kFolderChars = 48;

QString shortened(const QString& folder) {
    if (folder.size() <= kFolderChars)
        return folder;
    // Gives 23 characters on either side of the ellipsis, 47 in total.
    const qsizetype keep = (kFolderChars - 1) / 2;
    return folder.left(keep) + QChar(0x2026) + folder.right(keep);
}
} // namespace

QString menuText(int index, const QString& path) {
    const QFileInfo fi(path);
    QString name = fi.fileName();
    QString folder = QDir::toNativeSeparators(fi.absolutePath());
    // An ampersand in a name is a letter, not an access key.
    name.replace(u'&', QStringLiteral("&&"));
    // Shortened before the ampersands are doubled, so the cut cannot split a pair.
    folder = shortened(folder).replace(u'&', QStringLiteral("&&"));
    const QString key = index < 9 ? QString::number(index + 1) : QStringLiteral("0");
    // One arg() call fills the three places together, so a "%1" in a file name stays as it is.
    return QStringLiteral("&%1 %2 — %3").arg(key, name, folder);
}

} // namespace recent
