/*
 * Sits between a QFileSystemModel and its view, rewriting the displayed size, kind and date and
 * optionally hiding rows. data() and filterAcceptsRow() both go back to the source model for a
 * QFileInfo and work from that, not from the source's text. A kind goes from path to MIME type to
 * the Russian comment in that type's XML file, with a cache at each of the two steps. Where there
 * is no Russian wording, the source model's own text shows through.
 */
#include "platform/filelistmodel.h"

#include <QFile>
#include <QFileSystemModel>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Qt's file model: name, size, kind, date modified.
enum Column { Name = 0, Size = 1, Kind = 2, Modified = 3 };

QLocale russian() {
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// A file's size as Russian file lists write it: "512 Б", "3,31 кБ",
// "119,21 МБ" (powers of 1024).
QString sizeText(qint64 bytes) {
    // Below 1024 the exact count is printed, so 1023 gives a whole number; 3389 bytes is 3.3096
    // times 1024 and gives "3,31 кБ".
    if (bytes < 1024)
        return russian().toString(bytes) + QStringLiteral(" Б");
    return russian().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

// The description in Russian from one type's file of the shared MIME
// database (mime/<media>/<subtype>.xml).
QString commentFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        // The language must be exactly "ru": the comment without xml:lang is passed over, so an
        // untranslated type ends in an empty string.
        if (xml.isStartElement() && xml.name() == QLatin1String("comment") &&
            xml.attributes().value(QLatin1String("xml:lang")) == QLatin1String("ru"))
            return xml.readElementText().trimmed();
    }
    return {};
}

} // namespace

FileListModel::FileListModel(QObject* parent) : QSortFilterProxyModel(parent) {}

QString FileListModel::russianMimeComment(const QString& mimeName) {
    // Read once a type; the dialogs run on the one interface thread.
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(mimeName);
    if (it != cache.constEnd())
        return *it;
    const QString file =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("mime/") + mimeName + QStringLiteral(".xml"));
    QString comment = file.isEmpty() ? QString() : commentFromFile(file);
    // An empty result is stored too, so a type without a Russian description is not searched for
    // again.
    cache.insert(mimeName, comment);
    return comment;
}

QFileSystemModel* FileListModel::files() const {
    return qobject_cast<QFileSystemModel*>(sourceModel());
}

void FileListModel::setProgramsOnly(bool on) {
    if (programsOnly_ == on)
        return;
    programsOnly_ = on;
    invalidateFilter();
}

bool FileListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    QFileSystemModel* fs = files();
    if (!programsOnly_ || !fs)
        return true;
    const QFileInfo info = fs->fileInfo(fs->index(sourceRow, 0, sourceParent));
    // Folders stay in the list so that the user can still walk to a program inside them.
    return info.isDir() || info.isExecutable();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    QFileSystemModel* fs = files();
    if (!fs || role != Qt::DisplayRole || index.column() == Name)
        return QSortFilterProxyModel::data(index, role);
    // Filtering shifts row numbers, so the index must be mapped before the source model can use
    // it.
    const QFileInfo info = fs->fileInfo(mapToSource(index));
    switch (index.column()) {
    case Size:
        if (info.isDir())
            break;
        return sizeText(info.size());
    case Kind:
        // A root is also a directory, so it has to be tested first.
        if (info.isRoot())
            return QStringLiteral("Диск");
        if (info.isDir())
            return QStringLiteral("Папка");
        if (const QString c = kindOf(info); !c.isEmpty())
            return c;
        break;
    case Modified:
        return russian().toString(info.lastModified(), QLocale::ShortFormat);
    default:
        break;
    }
    return QSortFilterProxyModel::data(index, role);
}

QString FileListModel::kindOf(const QFileInfo& info) const {
    // Telling a file's type may read its first bytes: once a file.
    const QString path = info.absoluteFilePath();
    if (const auto it = kinds_.constFind(path); it != kinds_.constEnd())
        return *it;
    QString kind = russianMimeComment(QMimeDatabase().mimeTypeForFile(info).name());
    kinds_.insert(path, kind);
    return kind;
}

void FileListModel::sort(int column, Qt::SortOrder order) {
    // The base class's sort is not called, so the proxy keeps the source's row order.
    if (sourceModel())
        sourceModel()->sort(column, order);
}
