#pragma once
// The file list of the open and save dialogs, in Russian whatever language
// the desktop runs in. Qt's file model takes a file's kind from the MIME
// database, whose descriptions follow the process locale rather than the
// interface's translator, and writes sizes and dates in the system locale;
// this model, set between the dialog and Qt's, writes them all in Russian.
// It can also hold the list to the files that can be run, for choosing a
// program.
#include <QHash>
#include <QSortFilterProxyModel>

class QFileInfo;
class QFileSystemModel;

class FileListModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);

    // Folders and the files this user may run, and nothing else.
    void setProgramsOnly(bool on);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt's model sorts its own rows (folders first, sizes as numbers); the
    // list keeps its order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The Russian description of a MIME type from the shared MIME database
    // ("Текстовый документ" for text/plain), or empty when it has none.
    static QString russianMimeComment(const QString& mimeName);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QFileSystemModel* files() const;
    QString kindOf(const QFileInfo& info) const;
    bool programsOnly_ = false;
    mutable QHash<QString, QString> kinds_; // path -> kind, as read
};
