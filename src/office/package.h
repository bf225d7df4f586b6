#pragma once
// A zip package held in memory (a .docx or .odt file), read through libzip.
// Nothing is ever written out: entries are only read into memory, by name,
// so names with ".." or a leading "/" can do no harm; they are refused all
// the same, since no real package has them.
#include "text/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace office {

class Package {
public:
    // Opens the package, or says why it is not one we read: not a zip,
    // truncated, encrypted, too many entries, a bad entry name.
    static Result<std::shared_ptr<Package>> open(const QByteArray& data);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool contains(const QString& name) const;
    // The entry's bytes, read within the size and ratio limits; a missing
    // entry is an error too (callers check contains() for optional parts).
    Result<QByteArray> read(const QString& name);

private:
    struct Impl;
    explicit Package(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// True when the bytes start like a zip file (a local file header).
bool looksLikeZip(QByteArrayView data);

} // namespace office
