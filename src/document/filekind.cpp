#include "document/filekind.h"

#include "office/office.h"
#include "rtf/rtf.h"

FileKind fileKind(const QString& name) {
    const auto endsIn = [&name](const char* ending) {
        return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
    };
    if (endsIn("txt"))
        return FileKind::Txt;
    if (endsIn("rtf"))
        return FileKind::Rtf;
    if (endsIn("htm") || endsIn(".html"))
        return FileKind::Htm;
    if (endsIn(".docx"))
        return FileKind::Docx;
    if (endsIn(".odt"))
        return FileKind::Odt;
    return FileKind::Other;
}

ReadAs readAs(const QString& name, QByteArrayView data) {
    // A package is known by its parts, whatever its name: shown as text it
    // would be the bytes of a zip.
    if (office::looksLikePackage(data)) {
        if (const std::optional<office::Kind> kind = office::detect(data.toByteArray()))
            return *kind == office::Kind::Docx ? ReadAs::Docx : ReadAs::Odt;
    }
    const FileKind kind = fileKind(name);
    if (kind == FileKind::Docx)
        return ReadAs::Docx; // not a package: its reading says why
    if (kind == FileKind::Odt)
        return ReadAs::Odt;
    if (kind == FileKind::Htm)
        return ReadAs::Page;
    return rtf::looksLikeRtf(data) ? ReadAs::Rich : ReadAs::Text;
}
