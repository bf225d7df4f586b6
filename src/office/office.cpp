/*
 * Recognises the package format, reads either format into a common form and picks the writer for
 * saving. Reading has two phases: parse() opens the package and fills flows that belong to no
 * document, and insertInto() then puts them at a cursor. Everything that can report an error
 * happens in the first phase, which is what lets a failed read leave the document alone. The
 * read() overloads simply run both.
 */
#include "office/office.h"

#include "office/limits.h"
#include "office/package.h"
#include "office/readers.h"

#include <QTextCursor>

namespace office {

bool looksLikePackage(QByteArrayView data) {
    return looksLikeZip(data);
}

// A zip local file header has 30 fixed bytes followed by the entry name, so the first name is
// compared at offset 30 without opening the archive. Any failure to open gives nullopt, and the
// reason is dropped.
std::optional<Kind> detect(const QByteArray& data) {
    if (!looksLikeZip(data))
        return std::nullopt;
    // An ODF package starts with its uncompressed mimetype entry; look at
    // the parts only when that is missing.
    if (data.mid(30, 8) == "mimetype" &&
        data.indexOf("application/vnd.oasis.opendocument.text") > 0 &&
        data.indexOf("application/vnd.oasis.opendocument.text") < 200)
        return Kind::Odt;
    const Result<std::shared_ptr<Package>> pkg = Package::open(data);
    if (!pkg)
        return std::nullopt;
    // The Word parts are tested first, so a package that also holds a content.xml still counts as
    // Docx.
    if ((*pkg.value).contains(QStringLiteral("word/document.xml")) ||
        (*pkg.value).contains(QStringLiteral("[Content_Types].xml")))
        return Kind::Docx;
    if ((*pkg.value).contains(QStringLiteral("content.xml")))
        return Kind::Odt;
    return std::nullopt;
}

ReadResult read(const QByteArray& data, QTextCursor& cursor, const ReadOptions& options) {
    const std::optional<Kind> kind = detect(data);
    if (!kind) {
        // detect() does not say why it failed, so the package is opened again to tell an
        // unreadable archive from a readable one of neither kind.
        const Result<std::shared_ptr<Package>> pkg = Package::open(data);
        return ReadResult::failure(
            pkg ? QStringLiteral("в архиве нет ни документа Word, ни OpenDocument") : pkg.error);
    }
    return read(data, *kind, cursor, options);
}

namespace {

class ParsedPackage final : public Parsed {
public:
    Flow body, notes;
    ReadInfo readInfo;
    const ReadInfo& info() const override { return readInfo; }
    void insertInto(QTextCursor& cursor) const override {
        // The edit block makes the whole insertion a single undo step.
        cursor.beginEditBlock();
        insertFlow(cursor, body, notes);
        cursor.endEditBlock();
    }
};

} // namespace

Result<std::shared_ptr<const Parsed>> parse(const QByteArray& data, Kind kind,
                                            const ReadOptions& options) {
    using R = Result<std::shared_ptr<const Parsed>>;
    const Result<std::shared_ptr<Package>> pkg = Package::open(data);
    if (!pkg)
        return R::failure(pkg.error);
    auto parsed = std::make_shared<ParsedPackage>();
    detail::Found found;
    const Result<> r =
        kind == Kind::Docx
            ? detail::readDocx(*pkg.value, options, parsed->body, parsed->notes, found)
            : detail::readOdt(*pkg.value, options, parsed->body, parsed->notes, found);
    if (!r)
        return R::failure(r.error);
    // Body and notes share one limit, checked before the result is handed out, so an oversized
    // text never reaches a cursor.
    if (parsed->body.chars() + parsed->notes.chars() > limits::kMaxTextChars)
        return R::failure(QStringLiteral("текст документа слишком велик"));
    ReadInfo& info = parsed->readInfo;
    info.kind = kind;
    info.skippedObjects = found.objects;
    // Each flag set by the reader becomes a phrase shown to the user, always in this order; the
    // number of objects is reported separately above.
    if (found.pictures)
        info.notKept << QStringLiteral("рисунки и объекты");
    if (found.tables)
        info.notKept << QStringLiteral("таблицы");
    if (found.comments)
        info.notKept << QStringLiteral("примечания");
    if (found.changes)
        info.notKept << QStringLiteral("исправления");
    if (found.headers)
        info.notKept << QStringLiteral("колонтитулы");
    return R::success(std::move(parsed));
}

ReadResult read(const QByteArray& data, Kind kind, QTextCursor& cursor,
                const ReadOptions& options) {
    const Result<std::shared_ptr<const Parsed>> parsed = parse(data, kind, options);
    if (!parsed)
        return ReadResult::failure(parsed.error);
    parsed.value->insertInto(cursor);
    return ReadResult::success(parsed.value->info());
}

QByteArray write(const QTextDocument& doc, Kind kind) {
    return kind == Kind::Docx ? writeDocx(doc) : writeOdt(doc);
}

} // namespace office
