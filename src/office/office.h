#pragma once
// Reading and writing word-processor packages: Office Open XML (.docx) and
// OpenDocument text (.odt). The readers put what the document control can
// hold into a QTextDocument (text in reading order, character and paragraph
// formatting with styles resolved, list labels as text, footnotes at the
// end); the writers make a package of a QTextDocument that word processors
// open with the same text and formatting.
#include "text/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace office {

enum class Kind { Docx, Odt };

// What a read found besides what it put into the document.
struct ReadInfo {
    Kind kind = Kind::Docx;
    // Pictures, charts, equations and comments, which are not shown.
    int skippedObjects = 0;
    // What the document had that a save would not keep, in words for the
    // question before overwriting it («рисунки», «таблицы», ...).
    QStringList notKept;
};

using ReadResult = Result<ReadInfo>;

struct ReadOptions {
    // Text boxes, frames and shapes' text, put after the paragraph they are
    // anchored in. Off only to compare with converters that leave it out.
    bool frames = true;
};

// The kind of package the bytes hold, judged by its content (its parts),
// whatever the file's name; nothing when it is neither.
std::optional<Kind> detect(const QByteArray& data);
// True when the bytes start as a zip file does, or as a password-protected
// Word file: worth detect()'s look inside.
bool looksLikePackage(QByteArrayView data);

// Reads a package and inserts it at the cursor. Any input ends in the
// document or a clear error, and on an error the document is unchanged.
ReadResult read(const QByteArray& data, QTextCursor& cursor, const ReadOptions& options = {});
ReadResult read(const QByteArray& data, Kind kind, QTextCursor& cursor,
                const ReadOptions& options = {});

// A package read whole, not yet in any document: for a caller that must
// clear its document before the text goes in, and only once it is sure the
// file can be read.
class Parsed {
public:
    virtual ~Parsed() = default;
    virtual const ReadInfo& info() const = 0;
    // Inserts the text at the cursor, as read() does.
    virtual void insertInto(QTextCursor& cursor) const = 0;
};
Result<std::shared_ptr<const Parsed>> parse(const QByteArray& data, Kind kind,
                                            const ReadOptions& options = {});

// The whole document as a package.
QByteArray writeDocx(const QTextDocument& doc);
QByteArray writeOdt(const QTextDocument& doc);
QByteArray write(const QTextDocument& doc, Kind kind);

} // namespace office
