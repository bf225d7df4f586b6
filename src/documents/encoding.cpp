#include "documents/encoding.h"
#include "command/ids.h"

using textfile::Encoding;
using textfile::LineBreak;

namespace {

bool isUtf16(Encoding e) {
    return e == Encoding::Utf16Le || e == Encoding::Utf16Be;
}

// A family already chosen keeps what the file had (a UTF-8 mark, UTF-16's
// byte order). UTF-16 is only ever told apart by its mark, so a document
// turned into it gets one; the others go without, as Linux files do.
void setEncoding(Context& c, Encoding e) {
    textfile::Format f = c.tb.textFormat();
    const bool same = f.encoding == e || (isUtf16(f.encoding) && isUtf16(e));
    if (!same) {
        f.encoding = e;
        f.mark = isUtf16(e);
    }
    c.tb.setTextFormat(f);
}

void setLineBreak(Context& c, LineBreak b) {
    textfile::Format f = c.tb.textFormat();
    f.lineBreak = b;
    c.tb.setTextFormat(f);
}

} // namespace

void setcode1251(Context& c) {
    setEncoding(c, Encoding::Cp1251);
}

void setcodeutf8(Context& c) {
    setEncoding(c, Encoding::Utf8);
}

void setcodeutf16(Context& c) {
    setEncoding(c, Encoding::Utf16Le);
}

void setbreakcrlf(Context& c) {
    setLineBreak(c, LineBreak::CrLf);
}

void setbreaklf(Context& c) {
    setLineBreak(c, LineBreak::Lf);
}

QList<Command> encodingCommands() {
    const QString settings = QStringLiteral("settings");
    const QString code = QStringLiteral("setcode");
    const QString breaks = QStringLiteral("setbreak");
    auto choice = [](cmd::Id name, const QString& parent, const char* caption, Handler h, bool on) {
        Command c = item(name, parent, QString::fromUtf8(caption), std::move(h));
        c.checkable = true;
        c.checked = on;
        return c;
    };
    return {
        submenu(code, settings, QStringLiteral("Кодировка")),
        choice(cmd::setcode1251, code, "Windows-1251", setcode1251, true),
        choice(cmd::setcodeutf8, code, "UTF-8", setcodeutf8, false),
        choice(cmd::setcodeutf16, code, "UTF-16", setcodeutf16, false),
        submenu(breaks, settings, QStringLiteral("Переводы строк")),
        choice(cmd::setbreakcrlf, breaks, "CR LF (Windows)", setbreakcrlf, true),
        choice(cmd::setbreaklf, breaks, "LF (Linux)", setbreaklf, false),
    };
}
