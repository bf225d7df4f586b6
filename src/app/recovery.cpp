#include "app/recovery.h"

#include "rtf/rtf.h"
#include "text/fileread.h"
#include "text/filewrite.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QThreadPool>
#include <QUuid>
#include <QVariant>

#include <new>

namespace {

// A format with a private of its own. The document's formats share theirs
// with the document, which fills caches in them (the font, the hash) as
// it lays text out; a copy read on another thread must not share those.
template <class Format> Format detached(const Format& f) {
    Format out;
    const QMap<int, QVariant> props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it)
        if (it.key() != QTextFormat::ObjectIndex)
            out.setProperty(it.key(), it.value());
    return out;
}

} // namespace

// The document as plain values, taken on the window's thread and read on
// the worker's while the document goes on changing. A document has few
// distinct formats, so each is detached once per copy.
struct DocumentCopy {
    struct Fragment {
        QString text;
        QTextCharFormat format;
    };
    struct Block {
        QTextBlockFormat format;
        QTextCharFormat charFormat;
        int list = -1;
        QList<Fragment> fragments;
    };
    QFont defaultFont;
    RecoveryHeader header;
    QList<QTextListFormat> lists;
    QList<Block> blocks;

    // Where the next slice goes on; the window's thread only.
    QHash<const QTextList*, int> listIndex;
    QHash<int, QTextCharFormat> charFormats;   // by the document's format index
    QHash<int, QTextBlockFormat> blockFormats; // likewise
    QTextBlock next;
    QTextBlock::iterator fragment;
    bool inBlock = false;

    void start(const QTextDocument& doc) {
        // A font of its own too, for the same reason as the formats.
        defaultFont = QFont();
        defaultFont.fromString(doc.defaultFont().toString());
        lists.clear();
        blocks.clear();
        listIndex.clear();
        charFormats.clear();
        blockFormats.clear();
        next = doc.begin();
        inBlock = false;
    }
    bool done() const { return !next.isValid(); }

    // Copies on until the budget is spent (a negative budget: to the end).
    void copySome(const QElapsedTimer& clock, qint64 budgetNs) {
        int count = 0;
        auto spent = [&] {
            return budgetNs >= 0 && (++count & 63) == 0 && clock.nsecsElapsed() > budgetNs;
        };
        while (next.isValid()) {
            if (!inBlock) {
                Block b;
                // The list is named by its place in this copy, not by the
                // document's own object numbers, which detached() leaves out.
                b.format = blockFormat(next);
                b.charFormat = charFormat(next.charFormatIndex(), next.charFormat());
                if (const QTextList* l = next.textList()) {
                    auto it = listIndex.find(l);
                    if (it == listIndex.end()) {
                        it = listIndex.insert(l, int(lists.size()));
                        lists << detached(l->format());
                    }
                    b.list = *it;
                }
                blocks << std::move(b);
                fragment = next.begin();
                inBlock = true;
            }
            for (; !fragment.atEnd(); ++fragment) {
                const QTextFragment f = fragment.fragment();
                blocks.last().fragments
                    << Fragment{f.text(), charFormat(f.charFormatIndex(), f.charFormat())};
                if (spent()) {
                    ++fragment;
                    return;
                }
            }
            inBlock = false;
            next = next.next();
            if (spent())
                return;
        }
    }

    const QTextCharFormat& charFormat(int index, const QTextCharFormat& f) {
        auto it = charFormats.find(index);
        if (it == charFormats.end())
            it = charFormats.insert(index, detached(f));
        return *it;
    }
    const QTextBlockFormat& blockFormat(const QTextBlock& block) {
        auto it = blockFormats.find(block.blockFormatIndex());
        if (it == blockFormats.end())
            it = blockFormats.insert(block.blockFormatIndex(), detached(block.blockFormat()));
        return *it;
    }

    // The document again, on any thread.
    void rebuild(QTextDocument& doc) const {
        doc.setDefaultFont(defaultFont);
        QTextCursor c(&doc);
        QList<QTextList*> made(lists.size(), nullptr);
        bool first = true;
        for (const Block& b : blocks) {
            if (first) {
                c.setBlockFormat(b.format);
                c.setBlockCharFormat(b.charFormat);
                first = false;
            } else {
                c.insertBlock(b.format, b.charFormat);
            }
            if (b.list >= 0) {
                QTextList*& l = made[b.list];
                if (!l)
                    l = c.createList(lists[b.list]);
                else
                    l->add(c.block());
            }
            for (const Fragment& f : b.fragments)
                c.insertText(f.text, f.format);
        }
    }
};

namespace {
// Time a slice may hold the window's thread: well inside one frame.
constexpr qint64 kSliceNs = 4'000'000;
// A copy begun again this often, for changes that keep coming, is then
// finished in one go, so that a copy is taken at all.
constexpr int kMaxRestarts = 3;
constexpr int kBusyRetryMs = 250;
QString outOfMemory() {
    return QStringLiteral("недостаточно памяти");
}
} // namespace

Recovery::Recovery(QTextDocument& doc, QString folder, Hooks hooks, QObject* parent)
    : QObject(parent), doc_(doc), folder_(std::move(folder)), hooks_(std::move(hooks)),
      pool_(std::make_unique<QThreadPool>()) {
    pool_->setMaxThreadCount(1);
    pause_.setSingleShot(true);
    longest_.setSingleShot(true);
    longest_.setInterval(kLongestMs);
    slice_.setInterval(0);
    connect(&pause_, &QTimer::timeout, this, &Recovery::due);
    connect(&longest_, &QTimer::timeout, this, &Recovery::due);
    connect(&slice_, &QTimer::timeout, this, &Recovery::slice);
    connect(&doc_, &QTextDocument::contentsChange, this, [this] { changed(); });
}

Recovery::~Recovery() {
    pause_.stop();
    longest_.stop();
    slice_.stop();
    pool_->waitForDone();
    removeFile();
}

QString Recovery::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void Recovery::setDelays(int pauseMs, int longestMs) {
    pauseMs_ = pauseMs;
    longest_.setInterval(longestMs);
}

bool Recovery::pending() const {
    return dirty_ || copy_ || inWorker_;
}

void Recovery::changed() {
    dirty_ = true;
    if (copy_)
        copyStale_ = true;
    pause_.start(pauseMs_);
    if (!longest_.isActive())
        longest_.start();
}

void Recovery::writeSoon() {
    dirty_ = true;
    due();
}

void Recovery::due() {
    // One copy at a time; changes made meanwhile are taken up after it.
    if (!dirty_ || copy_ || inWorker_)
        return;
    if (hooks_.busy && hooks_.busy()) {
        pause_.start(kBusyRetryMs);
        return;
    }
    pause_.stop();
    longest_.stop();
    copy_ = std::make_unique<DocumentCopy>();
    copy_->header = hooks_.header ? hooks_.header() : RecoveryHeader{};
    copy_->start(doc_);
    dirty_ = false;
    copyStale_ = false;
    restarts_ = 0;
    slice_.start(0);
}

void Recovery::slice() {
    if (!copy_) {
        slice_.stop();
        return;
    }
    // A command that opened a dialog lets events through; its changes are
    // not the user's to keep half-done.
    if (hooks_.busy && hooks_.busy()) {
        slice_.start(kBusyRetryMs);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    if (copyStale_) {
        copyStale_ = false;
        dirty_ = false;
        ++restarts_;
        copy_->header = hooks_.header ? hooks_.header() : RecoveryHeader{};
        copy_->start(doc_);
    }
    try {
        copy_->copySome(clock, restarts_ >= kMaxRestarts ? -1 : kSliceNs);
    } catch (const std::bad_alloc&) {
        slice_.stop();
        copy_.reset();
        failed();
        Q_EMIT written(false, outOfMemory());
        return;
    }
    const qint64 spent = clock.nsecsElapsed();
    longestSliceNs_ = std::max(longestSliceNs_, spent);
    totalSliceNs_ += spent;
    if (!copy_->done()) {
        slice_.start(0);
        return;
    }
    slice_.stop();
    startWorker();
}

QString Recovery::ensureFile() {
    if (!path_.isEmpty())
        return {};
    if (!QDir().mkpath(folder_))
        return QStringLiteral("не удалось создать папку «%1»").arg(folder_);
    const QString path = QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                QStringLiteral(".recovery"));
    // The lock comes first: a window that starts meanwhile sees the file
    // as held from the moment it exists.
    auto lock = std::make_unique<QLockFile>(lockPathFor(path));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return QStringLiteral("папка «%1» недоступна для записи").arg(folder_);
    lock_ = std::move(lock);
    path_ = path;
    return {};
}

void Recovery::adopt(const QString& path, std::unique_ptr<QLockFile> lock) {
    pool_->waitForDone();
    removeFile();
    path_ = path;
    lock_ = std::move(lock);
}

void Recovery::startWorker() {
    std::shared_ptr<DocumentCopy> copy(copy_.release());
    if (const QString why = ensureFile(); !why.isEmpty()) {
        failed();
        Q_EMIT written(false, why);
        return;
    }
    inWorker_ = true;
    const quint64 generation = generation_;
    const QString path = path_;
    pool_->start([this, copy, path, generation] {
        IoResult r;
        // Out of memory, the copy is not written, and the window is told
        // as of any other failure; the worker never ends the program.
        try {
            QTextDocument doc;
            copy->rebuild(doc);
            const QByteArray bytes = encodeRecovery(copy->header, rtf::write(doc));
            r = writeFileAtomically(path, bytes);
        } catch (const std::bad_alloc&) {
            r = IoResult::failure(outOfMemory());
        }
        QMetaObject::invokeMethod(
            this, [this, generation, r] { finished(generation, r.ok, r.error); },
            Qt::QueuedConnection);
    });
}

void Recovery::finished(quint64 generation, bool ok, const QString& why) {
    inWorker_ = false;
    if (generation != generation_) {
        // Saved or replaced while the copy was written: it is void.
        removeFile();
        return;
    }
    if (!ok)
        failed();
    Q_EMIT written(ok, why);
    if (ok && dirty_ && !pause_.isActive())
        pause_.start(pauseMs_);
}

void Recovery::failed() {
    // Tried again after the next pause in typing, or after the longest
    // delay when none comes: not over and over while the cause lasts.
    dirty_ = true;
    pause_.stop();
    longest_.start();
}

void Recovery::discard() {
    ++generation_;
    pause_.stop();
    longest_.stop();
    slice_.stop();
    copy_.reset();
    dirty_ = false;
    copyStale_ = false;
    if (!inWorker_)
        removeFile();
}

void Recovery::removeFile() {
    if (path_.isEmpty())
        return;
    QFile::remove(path_);
    path_.clear();
    lock_.reset(); // unlocks, which removes the lock file
}

std::vector<Recovery::FoundCopy> Recovery::findOrphans(const QString& folder) {
    std::vector<FoundCopy> found;
    const QFileInfoList files =
        QDir(folder).entryInfoList({filePattern()}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& info : files) {
        FoundCopy c;
        c.path = info.filePath();
        c.lock = std::make_unique<QLockFile>(lockPathFor(c.path));
        c.lock->setStaleLockTime(0);
        // Held by a window that still runs: that window's own copy.
        if (!c.lock->tryLock(0))
            continue;
        const FileRead read = readDocumentFile(c.path);
        c.read = read ? decodeRecovery(read.value) : RecoveryRead::failure(read.error);
        found.push_back(std::move(c));
    }
    return found;
}

QString Recovery::moveAside(const QString& path) {
    // A name that no longer matches the pattern, so it is asked about once.
    const QString aside = path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    return QFile::rename(path, aside) ? aside : QString();
}
