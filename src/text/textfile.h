#pragma once
// Plain-text files as they are on the disk: the encoding (Windows-1251,
// UTF-8, UTF-16), the byte-order mark and the line breaks. Reading decides
// them once from the bytes; writing gives them back, so a file opened and
// saved keeps its bytes. Widget-free, so it is tested and measured alone.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace textfile {

enum class Encoding { Cp1251, Utf8, Utf16Le, Utf16Be };
enum class LineBreak { CrLf, Lf, Cr };

// What a plain-text file was, and so what its next save writes. The
// default is what every new document gets: Windows-1251 with CR LF, ended
// by one line break.
struct Format {
    Encoding encoding = Encoding::Cp1251;
    bool mark = false; // starts with a byte-order mark
    LineBreak lineBreak = LineBreak::CrLf;
    bool finalBreak = true; // ends with a line break
    friend bool operator==(const Format&, const Format&) = default;
};

struct Detected {
    Encoding encoding = Encoding::Cp1251;
    bool mark = false;
    friend bool operator==(const Detected&, const Detected&) = default;
};

// A mark decides; without one, bytes that are valid UTF-8 and hold a byte
// of 0x80 or more are UTF-8, and all others Windows-1251. For the source of
// a web page (`html`), pure ASCII bytes go by the page's own meta charset.
Detected detectEncoding(QByteArrayView bytes, bool html = false);

// The encoding a page names in `<meta charset=...>` or in the content of
// `<meta http-equiv="Content-Type">`, looked for near the start; only the
// encodings the program writes count.
std::optional<Encoding> metaCharset(QByteArrayView bytes);

// The most frequent of CR LF, lone LF and lone CR, ties going to the one
// listed first; `none` when the text holds no line break at all.
LineBreak detectLineBreak(QStringView text, LineBreak none);

struct Decoded {
    QString text;  // the file's own breaks, less the final one
    Format format; // what the file was
    // A marked encoding met bytes it does not allow, or a UTF-16 file had
    // an odd byte count: each bad unit reads as U+FFFD.
    bool invalidBytes = false;
};

Decoded decode(QByteArrayView bytes, bool html = false);

// The text with its line breaks as CR LF pairs (as the document reads),
// written in `f`: the mark, each CR LF as the format's break, and a final
// break when the format has one. Characters the encoding lacks become
// '?' and set *lossy (when given).
QByteArray encode(QStringView text, const Format& f, bool* lossy = nullptr);

// True when the encoding holds every character of the text.
bool canEncode(QStringView text, Encoding e);

// Names as the status line and the runner's report show them:
// "Windows-1251", "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE"; and
// "CR LF", "LF", "CR".
QString encodingName(const Format& f);
QString lineBreakName(LineBreak b);

} // namespace textfile
