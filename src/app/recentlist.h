#pragma once
// The list of recent files: what is kept of each file and the rules of the
// list. Pure data; the menu and the opening are in recentfiles.*.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct RecentFile {
    QString path; // absolute
    // The file as it was when last left: a position is given back only
    // while the file is the same size with the same time.
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since 1970, UTC
    // Where the user was, in the document control's positions: the
    // selection's anchor and the caret, and the first paragraph in view.
    qint64 anchor = 0;
    qint64 caret = 0;
    int firstLine = 0;

    // "path;size;modified;anchor;caret;firstLine", the path percent-encoded.
    QByteArray toSetting() const;
    // Nothing when the entry is broken.
    static std::optional<RecentFile> fromSetting(QByteArrayView text);
    bool operator==(const RecentFile&) const = default;
};

namespace recent {
inline constexpr int kMax = 10;
// The file goes to the top of the list, once; the list keeps kMax.
void note(QList<RecentFile>& list, const RecentFile& file);
// Takes the file out of the list; true when it was in it.
bool remove(QList<RecentFile>& list, const QString& path);
// The entry of a file in the list, if it is in it.
const RecentFile* find(const QList<RecentFile>& list, const QString& path);
// The menu text of entry `index` (0-based): its access key (1 to 9, then
// 0), its name and its folder, a long folder shortened in the middle.
QString menuText(int index, const QString& path);
// Two paths name the same file (their absolute, cleaned forms are equal).
bool samePath(const QString& a, const QString& b);
} // namespace recent
