/*
 * Builds a zip archive in a memory buffer and escapes text for XML. The constructor opens the
 * archive over the buffer, add() queues entries, and finish() closes it, which writes them out,
 * then reads the buffer back. So every add() must come before finish(). The first failure sets a
 * flag that turns later add() calls into nothing and makes finish() return empty.
 */
#include "office/zipwriter.h"

#include <zip.h>

namespace office {

ZipWriter::ZipWriter() {
    zip_error_t err;
    zip_error_init(&err);
    source_ = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (source_) {
        zip_source_keep(source_); // it outlives the archive, which we read it back from
        zip_ = zip_open_from_source(source_, ZIP_TRUNCATE, &err);
    }
    failed_ = !zip_;
    zip_error_fini(&err);
}

ZipWriter::~ZipWriter() {
    // Discarding gives up the archive's hold on the buffer; the free below gives up the one the
    // constructor kept.
    if (zip_)
        zip_discard(zip_);
    if (source_)
        zip_source_free(source_);
}

void ZipWriter::add(const QString& name, QByteArray data, bool stored) {
    if (failed_)
        return;
    keep_.push_back(std::move(data));
    const QByteArray& bytes = keep_.back();
    // The final 0 leaves the memory ours: libzip neither copies nor frees it, so the bytes must
    // stay put in keep_ until the archive is closed.
    zip_source_t* s = zip_source_buffer(zip_, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!s) {
        failed_ = true;
        return;
    }
    const zip_int64_t i = zip_file_add(zip_, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        // libzip takes over the source only when the entry is added; after a failure it is still
        // ours to free.
        zip_source_free(s);
        failed_ = true;
        return;
    }
    zip_set_file_compression(zip_, zip_uint64_t(i), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    // A fixed time, so that the same document makes the same bytes.
    zip_file_set_mtime(zip_, zip_uint64_t(i), 946684800, 0);
}

QByteArray ZipWriter::finish() {
    if (failed_ || zip_close(zip_) != 0)
        return {};
    // A successful close has freed the archive, so the destructor must not discard it. After a
    // failed close the pointer stays set and the destructor does.
    zip_ = nullptr;
    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(source_, &st) != 0 || zip_source_open(source_) != 0)
        return {};
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_source_read(source_, out.data(), zip_uint64_t(out.size()));
    zip_source_close(source_);
    // A short read counts as failure, so a cut package is never returned.
    if (got != zip_int64_t(out.size()))
        return {};
    return out;
}

// Tabs and line feeds stay but carriage returns go with the other controls: "a<b" with CR LF after
// it becomes "a&lt;b" and LF.
QString xmlEscape(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'&')
            out += QLatin1String("&amp;");
        else if (u == u'<')
            out += QLatin1String("&lt;");
        else if (u == u'>')
            out += QLatin1String("&gt;");
        else if (u == u'"')
            out += QLatin1String("&quot;");
        else if (u < 0x20 && u != u'\t' && u != u'\n')
            continue;
        else if (u == 0xFFFE || u == 0xFFFF)
            continue;
        else if (c.isHighSurrogate()) {
            // Both halves of a pair go out together, and the increment steps over the low one so
            // that the loop does not drop it as a lone surrogate.
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            }
        } else if (c.isLowSurrogate())
            continue;
        else
            out += c;
    }
    return out;
}

} // namespace office
