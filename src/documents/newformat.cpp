/*
 * Turns the check marks for new documents' encoding and line break into a textfile::Format and
 * back, and builds the items that carry them. Two tables drive reading, showing and building
 * alike. No format is stored here: a chosen item reads the current one from the marks, replaces
 * its own half and sets the marks again.
 */
#include "documents/newformat.h"

#include "command/ids.h"

#include <algorithm>

using textfile::Encoding;
using textfile::LineBreak;

namespace {

struct EncodingItem {
    cmd::Id name;
    const char* caption;
    Encoding encoding;
};
// Each encoding may stand in one row only, or two items would be checked together. Captions are
// decoded as Latin-1, so keep them ASCII.
constexpr EncodingItem kEncodings[] = {
    {cmd::setnewcode1251, "Windows-1251", Encoding::Cp1251},
    {cmd::setnewcodekoi8r, "KOI8-R", Encoding::Koi8r},
    {cmd::setnewcodecp866, "CP866", Encoding::Cp866},
    {cmd::setnewcodeiso88595, "ISO-8859-5", Encoding::Iso88595},
    {cmd::setnewcodemaccyrillic, "Mac Cyrillic", Encoding::MacCyrillic},
    {cmd::setnewcodeutf8, "UTF-8", Encoding::Utf8},
    {cmd::setnewcodeutf16, "UTF-16", Encoding::Utf16Le},
};

struct BreakItem {
    cmd::Id name;
    const char* caption;
    LineBreak lineBreak;
};
constexpr BreakItem kBreaks[] = {
    {cmd::setnewbreakcrlf, "CR LF (Windows)", LineBreak::CrLf},
    {cmd::setnewbreaklf, "LF (Linux)", LineBreak::Lf},
};

} // namespace

textfile::Format newDocumentFormat(const WindowPort& window) {
    textfile::Format f;
    // The loop does not stop at a match: if both CP866 and UTF-8 were checked, the later row,
    // UTF-8, would win.
    for (const EncodingItem& e : kEncodings)
        if (window.isChecked(e.name))
            f.encoding = e.encoding;
    // UTF-16 is told apart by its mark alone.
    f.mark = f.encoding == Encoding::Utf16Le;
    for (const BreakItem& b : kBreaks)
        if (window.isChecked(b.name))
            f.lineBreak = b.lineBreak;
    return f;
}

void showNewDocumentFormat(WindowPort& window, const textfile::Format& f) {
    // A format may carry an encoding without a row, such as Utf16Be; it would leave every item
    // unchecked, so Windows-1251 is shown instead.
    const bool knownEncoding =
        std::any_of(std::begin(kEncodings), std::end(kEncodings),
                    [&](const EncodingItem& e) { return e.encoding == f.encoding; });
    const Encoding encoding = knownEncoding ? f.encoding : Encoding::Cp1251;
    // Every row is set, on or off, which also clears the previous choice.
    for (const EncodingItem& e : kEncodings)
        window.setChecked(e.name, e.encoding == encoding);
    const bool knownBreak =
        std::any_of(std::begin(kBreaks), std::end(kBreaks),
                    [&](const BreakItem& b) { return b.lineBreak == f.lineBreak; });
    const LineBreak lineBreak = knownBreak ? f.lineBreak : LineBreak::CrLf;
    for (const BreakItem& b : kBreaks)
        window.setChecked(b.name, b.lineBreak == lineBreak);
}

QList<Command> newFormatCommands() {
    const QString settings = QStringLiteral("settings");
    const QString code = QStringLiteral("setnewcode");
    const QString breaks = QStringLiteral("setnewbreak");
    QList<Command> list = {submenu(code, settings, QStringLiteral("Кодировка новых документов"))};
    for (const EncodingItem& e : kEncodings) {
        const Encoding encoding = e.encoding;
        Command c = item(e.name, code, QString::fromLatin1(e.caption), [encoding](Context& ctx) {
            // Starting from the current marks keeps the line break: with UTF-8 and LF checked,
            // choosing KOI8-R gives KOI8-R and LF. The mark left in f does not matter, as showing
            // ignores it and newDocumentFormat derives it afresh.
            textfile::Format f = newDocumentFormat(ctx.window);
            f.encoding = encoding;
            showNewDocumentFormat(ctx.window, f);
        });
        c.checkable = true;
        // The initial check agrees with the fallback in showNewDocumentFormat; change both
        // together.
        c.checked = encoding == Encoding::Cp1251;
        list << c;
    }
    list << submenu(breaks, settings, QStringLiteral("Переводы строк новых документов"));
    for (const BreakItem& b : kBreaks) {
        const LineBreak lineBreak = b.lineBreak;
        Command c = item(b.name, breaks, QString::fromLatin1(b.caption), [lineBreak](Context& ctx) {
            // Here the encoding is what survives, and only the line break changes.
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
