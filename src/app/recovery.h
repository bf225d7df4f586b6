#pragma once
// The window's recovery copy of an unsaved document. While the document
// changes, a copy is written a few seconds after typing pauses, and at
// least every half minute while it goes on; never while a command runs.
//
// The document is copied on the window's thread in short slices between
// events (formats are shared, so a copy is mostly references), and turned
// into RTF and written on a worker thread, so that typing never waits for
// more than a slice. The file is held by a lock file, so that another
// window sees that its writer still runs.
#include "app/recoveryfile.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class QThreadPool;
struct DocumentCopy;

class Recovery : public QObject {
    Q_OBJECT
public:
    // The delays, in milliseconds: after the last change, and at most from
    // the first change not yet written.
    static constexpr int kPauseMs = 3000;
    static constexpr int kLongestMs = 30000;

    struct Hooks {
        std::function<bool()> busy;             // a command or a dialog runs now
        std::function<RecoveryHeader()> header; // the header for a copy taken now
    };

    Recovery(QTextDocument& doc, QString folder, Hooks hooks, QObject* parent = nullptr);
    ~Recovery() override;
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    void setDelays(int pauseMs, int longestMs);

    // The document was saved or replaced, or the window closes: the copy
    // is out of date and goes, with its lock.
    void discard();
    // Takes over a recovery file found at start-up (and its lock), so that
    // the document restored from it is kept in the same file.
    void adopt(const QString& path, std::unique_ptr<QLockFile> lock);
    // Starts a copy now, as if the pause had passed.
    void writeSoon();

    // The folder of recovery files and the pattern of their names.
    static QString defaultFolder();
    static QString filePattern() { return QStringLiteral("*.recovery"); }
    static QString lockPathFor(const QString& recoveryPath) {
        return recoveryPath + QStringLiteral(".lock");
    }

    // Start-up: the recovery files in folder whose writers no longer run,
    // newest first, each read and now locked by the caller.
    struct FoundCopy {
        QString path;
        std::unique_ptr<QLockFile> lock;
        RecoveryRead read;
    };
    static std::vector<FoundCopy> findOrphans(const QString& folder);
    // Renames a file that cannot be read out of the way, keeping it for the
    // user; returns its new name, or empty when it could not be moved.
    static QString moveAside(const QString& path);

    QString path() const { return path_; } // empty until the first write
    bool pending() const;                  // a change not yet in the file
    // How long the window's thread was held at most by one slice of a
    // copy, and in all, since the last call to resetTimes().
    qint64 longestSliceNs() const { return longestSliceNs_; }
    qint64 totalSliceNs() const { return totalSliceNs_; }
    void resetTimes() { longestSliceNs_ = totalSliceNs_ = 0; }

Q_SIGNALS:
    // A copy reached the file (ok) or could not be written (why); one that
    // failed is tried again after the next pause in typing.
    void written(bool ok, const QString& why);

private:
    void changed();
    void due();
    void slice();
    void startWorker();
    void finished(quint64 generation, bool ok, const QString& why);
    QString ensureFile(); // empty, or why there is no file to write
    void failed();
    void removeFile();

    QTextDocument& doc_;
    QString folder_;
    Hooks hooks_;
    QTimer pause_, longest_, slice_;
    std::unique_ptr<QThreadPool> pool_;
    std::unique_ptr<DocumentCopy> copy_; // the copy being taken, slice by slice
    std::unique_ptr<QLockFile> lock_;
    QString path_;
    int pauseMs_ = kPauseMs;
    bool dirty_ = false;     // changed since the last copy was taken
    bool copyStale_ = false; // changed while the copy was being taken
    bool inWorker_ = false;
    int restarts_ = 0;
    quint64 generation_ = 0; // bumped by discard(): a write of before is void
    qint64 longestSliceNs_ = 0, totalSliceNs_ = 0;
};
