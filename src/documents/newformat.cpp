#include "documents/newformat.h"

using textfile::Encoding;
using textfile::LineBreak;

namespace {

struct EncodingItem {
    const char* name;
    const char* caption;
    Encoding encoding;
};
constexpr EncodingItem kEncodings[] = {
    {"setnewcode1251", "Windows-1251", Encoding::Cp1251},
    {"setnewcodekoi8r", "KOI8-R", Encoding::Koi8r},
    {"setnewcodecp866", "CP866", Encoding::Cp866},
    {"setnewcodeiso88595", "ISO-8859-5", Encoding::Iso88595},
    {"setnewcodemaccyrillic", "Mac Cyrillic", Encoding::MacCyrillic},
    {"setnewcodeutf8", "UTF-8", Encoding::Utf8},
    {"setnewcodeutf16", "UTF-16", Encoding::Utf16Le},
};

struct BreakItem {
    const char* name;
    const char* caption;
    LineBreak lineBreak;
};
constexpr BreakItem kBreaks[] = {
    {"setnewbreakcrlf", "CR LF (Windows)", LineBreak::CrLf},
    {"setnewbreaklf", "LF (Linux)", LineBreak::Lf},
};

QString nameOf(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

textfile::Format newDocumentFormat(const WindowPort& window) {
    textfile::Format f;
    for (const EncodingItem& e : kEncodings)
        if (window.isChecked(nameOf(e.name)))
            f.encoding = e.encoding;
    // UTF-16 is told apart by its mark alone.
    f.mark = f.encoding == Encoding::Utf16Le;
    for (const BreakItem& b : kBreaks)
        if (window.isChecked(nameOf(b.name)))
            f.lineBreak = b.lineBreak;
    return f;
}

void showNewDocumentFormat(WindowPort& window, const textfile::Format& f) {
    const bool knownEncoding =
        std::any_of(std::begin(kEncodings), std::end(kEncodings),
                    [&](const EncodingItem& e) { return e.encoding == f.encoding; });
    const Encoding encoding = knownEncoding ? f.encoding : Encoding::Cp1251;
    for (const EncodingItem& e : kEncodings)
        window.setChecked(nameOf(e.name), e.encoding == encoding);
    const bool knownBreak =
        std::any_of(std::begin(kBreaks), std::end(kBreaks),
                    [&](const BreakItem& b) { return b.lineBreak == f.lineBreak; });
    const LineBreak lineBreak = knownBreak ? f.lineBreak : LineBreak::CrLf;
    for (const BreakItem& b : kBreaks)
        window.setChecked(nameOf(b.name), b.lineBreak == lineBreak);
}

QList<Command> newFormatCommands() {
    const QString settings = QStringLiteral("settings");
    const QString code = QStringLiteral("setnewcode");
    const QString breaks = QStringLiteral("setnewbreak");
    QList<Command> list = {submenu(code, settings, QStringLiteral("Кодировка новых документов"))};
    for (const EncodingItem& e : kEncodings) {
        const Encoding encoding = e.encoding;
        Command c =
            item(nameOf(e.name), code, QString::fromLatin1(e.caption), [encoding](Context& ctx) {
                textfile::Format f = newDocumentFormat(ctx.window);
                f.encoding = encoding;
                showNewDocumentFormat(ctx.window, f);
            });
        c.checkable = true;
        c.checked = encoding == Encoding::Cp1251;
        list << c;
    }
    list << submenu(breaks, settings, QStringLiteral("Переводы строк новых документов"));
    for (const BreakItem& b : kBreaks) {
        const LineBreak lineBreak = b.lineBreak;
        Command c =
            item(nameOf(b.name), breaks, QString::fromLatin1(b.caption), [lineBreak](Context& ctx) {
                textfile::Format f = newDocumentFormat(ctx.window);
                f.lineBreak = lineBreak;
                showNewDocumentFormat(ctx.window, f);
            });
        c.checkable = true;
        c.checked = lineBreak == LineBreak::CrLf;
        list << c;
    }
    return list;
}
