/*
 * Packs a document's RTF and its header into one byte string, unpacks such a string, and maps
 * plain-text formats to and from the names the header holds. encodeRecovery and decodeRecovery
 * must agree on the first line, the keys and the empty line that ends the header.
 * setRecoveryFormat belongs before encoding and recoveryFormat after decoding.
 */
#include "app/recoveryfile.h"

#include "document/filekind.h"
#include "rtf/rtf.h"

#include <QUrl>

namespace {

const QByteArray kMagic = "Quillet recovery 1";

// Encoding the value keeps '=' and line breaks out of it, so the first '=' always ends the key.
// "CR LF" is stored as breaks=CR%20LF, and the colons of a time become %3A.
QByteArray line(const char* key, const QString& value) {
    return QByteArray(key) + '=' + QUrl::toPercentEncoding(value) + '\n';
}

} // namespace

QString recoveryKind(const QString& fileName) {
    switch (fileKind(fileName)) {
    case FileKind::Txt:
        return QStringLiteral("txt");
    case FileKind::Rtf:
        return QStringLiteral("rtf");
    case FileKind::Htm:
        return QStringLiteral("htm");
    case FileKind::Docx:
        return QStringLiteral("docx");
    case FileKind::Odt:
        return QStringLiteral("odt");
    // Such a name ends in the empty string below, the same value the header has for a document
    // without a file.
    case FileKind::Other:
        break;
    }
    return {};
}

QByteArray encodeRecovery(const RecoveryHeader& h, QByteArrayView rtf) {
    QByteArray out = kMagic + '\n';
    out += line("name", h.fileName);
    out += line("kind", h.kind);
    out += line("encoding", h.encoding);
    out += line("breaks", h.lineBreaks);
    out += line("finalbreak", h.finalBreak ? QStringLiteral("1") : QStringLiteral("0"));
    out += line("time", h.time.toUTC().toString(Qt::ISODate));
    out += line("html", h.htmlMode ? QStringLiteral("1") : QStringLiteral("0"));
    // These keys are written as they are, so they must hold no '=' and no line break. Keys put
    // there by decodeRecovery meet this, being cut from one line before its first '='.
    for (auto it = h.other.begin(); it != h.other.end(); ++it)
        out += it.key().toUtf8() + '=' + QUrl::toPercentEncoding(it.value()) + '\n';
    out += '\n';
    out.append(rtf.data(), rtf.size());
    return out;
}

RecoveryRead decodeRecovery(QByteArrayView data) {
    RecoveryCopy r;
    qsizetype at = data.indexOf('\n');
    if (at < 0 || data.first(at) != kMagic) {
        return RecoveryRead::failure(QStringLiteral("это не файл восстановления Quillet"));
    }
    ++at;
    bool ended = false;
    // A line counts only once its line feed is there. Data that stops within the header leaves
    // ended false and is refused below.
    while (at < data.size()) {
        qsizetype end = data.indexOf('\n', at);
        if (end < 0)
            break;
        const QByteArrayView l = data.sliced(at, end - at);
        at = end + 1;
        if (l.isEmpty()) {
            ended = true;
            break;
        }
        const qsizetype eq = l.indexOf('=');
        // A line without '=' or with nothing before it is skipped and does not spoil the rest.
        if (eq <= 0)
            continue;
        const QByteArray key = l.first(eq).toByteArray();
        const QString value = QUrl::fromPercentEncoding(l.sliced(eq + 1).toByteArray());
        // A missing key leaves the header's default, and a repeated one takes the last value. An
        // odd value falls back to the default too: finalbreak is false only for "0", html true
        // only for "1".
        if (key == "name")
            r.header.fileName = value;
        else if (key == "kind")
            r.header.kind = value;
        else if (key == "encoding")
            r.header.encoding = value;
        else if (key == "breaks")
            r.header.lineBreaks = value;
        else if (key == "finalbreak")
            r.header.finalBreak = value != QLatin1String("0");
        else if (key == "time")
            r.header.time = QDateTime::fromString(value, Qt::ISODate);
        else if (key == "html")
            r.header.htmlMode = value == QLatin1String("1");
        else
            r.header.other.insert(QString::fromUtf8(key), value);
    }
    const QByteArrayView body = data.sliced(at);
    if (!ended || !rtf::looksLikeRtf(body)) {
        return RecoveryRead::failure(QStringLiteral("файл восстановления оборван или испорчен"));
    }
    r.rtf = body.toByteArray();
    return RecoveryRead::success(std::move(r));
}

void setRecoveryFormat(RecoveryHeader& h, const textfile::Format& f) {
    h.encoding = textfile::encodingName(f);
    h.lineBreaks = textfile::lineBreakName(f.lineBreak);
    h.finalBreak = f.finalBreak;
}

textfile::Format recoveryFormat(const RecoveryHeader& h) {
    using textfile::Encoding;
    using textfile::LineBreak;
    textfile::Format f;
    const textfile::Format encodings[] = {{Encoding::Cp1251, false},
                                          {Encoding::Utf8, false},
                                          {Encoding::Utf8, true},
                                          {Encoding::Utf16Le, true},
                                          {Encoding::Utf16Be, true}};
    // Encoding and line break are matched separately, so an unknown name in one does not lose the
    // other.
    for (const textfile::Format& e : encodings)
        if (textfile::encodingName(e) == h.encoding) {
            f.encoding = e.encoding;
            f.mark = e.mark;
        }
    for (const LineBreak b : {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr})
        if (textfile::lineBreakName(b) == h.lineBreaks)
            f.lineBreak = b;
    f.finalBreak = h.finalBreak;
    return f;
}
