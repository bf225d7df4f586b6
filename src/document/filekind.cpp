#include "document/filekind.h"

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
    return FileKind::Other;
}

ReadAs readAs(const QString& name, QByteArrayView data) {
    if (fileKind(name) == FileKind::Htm)
        return ReadAs::Page;
    return rtf::looksLikeRtf(data) ? ReadAs::Rich : ReadAs::Text;
}
