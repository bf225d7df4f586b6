/*
 * Opens a zip archive held in memory through libzip and serves its entries by name under size
 * limits. open() checks every entry before a Package exists and builds the index that contains()
 * and read() rely on. The archive handle and the running byte total are shared by all reads, so
 * calls to read() on one Package must not overlap.
 */
#include "office/package.h"

#include "office/limits.h"

#include <QHash>

#include <zip.h>

namespace office {
namespace {

// The message belongs to the error object, so it is copied into a QString before the caller
// releases that object.
QString libzipError(zip_error_t* e) {
    return QString::fromUtf8(zip_error_strerror(e));
}

// Entry names are only looked up, never made into paths; still, a name
// that climbs out of the package or starts at the root is no document's.
bool badName(const QByteArray& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\'))
        return true;
    if (name.size() >= 2 && name[1] == ':')
        return true; // a drive letter
    // Names are split at both kinds of slash and only a whole piece counts: "a\..\b" is refused,
    // while "a..b" passes.
    for (const QByteArray& part : name.split('/'))
        for (const QByteArray& piece : part.split('\\'))
            if (piece == "..")
                return true;
    return false;
}

} // namespace

// Owns the bytes and the libzip handles over them. The destructor body runs before the members are
// destroyed, so the buffer is still there when libzip lets go of it.
struct Package::Impl {
    QByteArray data; // libzip reads from it in place
    zip_source_t* source = nullptr;
    zip_t* zip = nullptr;
    QHash<QString, zip_uint64_t> index;
    qint64 readSoFar = 0;

    ~Impl() {
        // Once the archive is open it owns the source, and freeing both would free it twice. If
        // opening failed, the source is still ours to free.
        if (zip)
            zip_discard(zip); // frees the source too
        else if (source)
            zip_source_free(source);
    }
};

Package::Package(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Package::~Package() = default;

bool looksLikeZip(QByteArrayView data) {
    return data.size() >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4;
}

Result<std::shared_ptr<Package>> Package::open(const QByteArray& data) {
    using R = Result<std::shared_ptr<Package>>;
    // Word's password-protected documents are not zips but compound files.
    if (data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return R::failure(QStringLiteral("файл зашифрован паролем или записан в старом формате"));
    if (!looksLikeZip(data))
        return R::failure(QStringLiteral("это не архив ZIP"));
    auto impl = std::make_unique<Impl>();
    // Keeps a reference to the buffer for as long as libzip reads from it. The 0 passed below
    // tells libzip not to free the memory itself.
    impl->data = data;
    zip_error_t err;
    zip_error_init(&err);
    impl->source =
        zip_source_buffer_create(impl->data.constData(), zip_uint64_t(impl->data.size()), 0, &err);
    if (!impl->source) {
        const QString why = libzipError(&err);
        zip_error_fini(&err);
        return R::failure(why);
    }
    impl->zip = zip_open_from_source(impl->source, ZIP_RDONLY, &err);
    if (!impl->zip) {
        // The code is taken out before zip_error_fini() clears the error. Returning then destroys
        // impl, which frees the source.
        const int code = zip_error_code_zip(&err);
        zip_error_fini(&err);
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_EOF ||
            code == ZIP_ER_READ)
            return R::failure(QStringLiteral("архив ZIP повреждён или обрезан"));
        if (code == ZIP_ER_EXISTS)
            return R::failure(QStringLiteral("в архиве повторяются имена файлов"));
        return R::failure(QStringLiteral("архив ZIP не читается (%1)").arg(code));
    }
    zip_error_fini(&err);
    const zip_int64_t n = zip_get_num_entries(impl->zip, 0);
    if (n < 0 || n > limits::kMaxEntries)
        return R::failure(QStringLiteral("в архиве слишком много файлов"));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(impl->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
            return R::failure(QStringLiteral("архив ZIP повреждён"));
        const QByteArray name(st.name);
        if (badName(name))
            return R::failure(
                QStringLiteral("недопустимое имя файла в архиве: %1").arg(QString::fromUtf8(name)));
        // One encrypted entry is enough to refuse the whole package. The encryption field has
        // meaning only when its bit in valid is set.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return R::failure(QStringLiteral("файл зашифрован паролем"));
        impl->index.insert(QString::fromUtf8(name), zip_uint64_t(i));
    }
    // The constructor is private, so make_shared could not call it.
    return R::success(std::shared_ptr<Package>(new Package(std::move(impl))));
}

bool Package::contains(const QString& name) const {
    return d_->index.contains(name);
}

Result<QByteArray> Package::read(const QString& name) {
    using R = Result<QByteArray>;
    const auto it = d_->index.constFind(name);
    if (it == d_->index.cend())
        return R::failure(QStringLiteral("в архиве нет части %1").arg(name));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(d_->zip, *it, 0, &st) != 0)
        return R::failure(QStringLiteral("архив ZIP повреждён"));
    const QString bomb =
        QStringLiteral("часть %1 разжимается в слишком большой объём (zip-бомба?)").arg(name);
    // A size that the archive does not state counts as 0, which passes the check below and leaves
    // the decision to the loop.
    const qint64 claimed = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
    // An entry that admits to being too large is refused before anything is decompressed.
    if (claimed > limits::kMaxPartBytes)
        return R::failure(bomb);
    zip_file_t* f = zip_fopen_index(d_->zip, *it, 0);
    if (!f)
        return R::failure(QStringLiteral("часть %1 не читается: %2")
                              .arg(name, libzipError(zip_get_error(d_->zip))));
    QByteArray out;
    out.reserve(qMin<qint64>(claimed, limits::kMaxPartBytes));
    char buf[65536];
    // The claimed size may lie: the bytes that come out are what count.
    for (;;) {
        const zip_int64_t got = zip_fread(f, buf, sizeof buf);
        if (got < 0) {
            const QString why = libzipError(zip_file_get_error(f));
            zip_fclose(f);
            return R::failure(QStringLiteral("часть %1 повреждена: %2").arg(name, why));
        }
        if (got == 0)
            break;
        out.append(buf, qsizetype(got));
        // The limits are checked after each chunk, so out can pass one by no more than a single
        // buffer before reading stops. They cover the part alone, its ratio to the packed size
        // once it exceeds kRatioFreeBytes, and the total for the package. An unknown or zero
        // packed size counts as 1 byte, which avoids a limit of zero.
        const qint64 size = out.size();
        if (size > limits::kMaxPartBytes ||
            (size > limits::kRatioFreeBytes &&
             size > limits::kMaxRatio * qMax<qint64>(packed, 1)) ||
            d_->readSoFar + size > limits::kMaxTotalBytes) {
            zip_fclose(f);
            return R::failure(bomb);
        }
    }
    zip_fclose(f);
    // Only parts read to the end are added to the total, and reading the same part twice counts
    // twice.
    d_->readSoFar += out.size();
    return R::success(std::move(out));
}

} // namespace office
