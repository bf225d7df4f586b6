#pragma once
// Making a zip package in memory through libzip.
#include <QByteArray>
#include <QString>

#include <list>

struct zip;
struct zip_source;

namespace office {

class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // `stored` leaves the entry uncompressed, as ODF wants its mimetype.
    void add(const QString& name, QByteArray data, bool stored = false);
    // The finished package; empty if libzip failed (out of memory).
    QByteArray finish();

private:
    zip_source* source_ = nullptr;
    zip* zip_ = nullptr;
    std::list<QByteArray> keep_; // libzip reads the entries only at the end
    bool failed_ = false;
};

// Text for XML content and attribute values: markup characters escaped,
// and characters XML cannot hold (controls, lone surrogates) left out.
QString xmlEscape(QStringView text);

} // namespace office
