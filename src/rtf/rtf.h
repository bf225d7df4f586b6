#pragma once
// RTF reading and writing for the document control.
#include "text/result.h"
#include <QByteArray>
#include <QByteArrayView>

#include <QString>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace rtf {

// Whether the data was read, or why not.
using ReadResult = Result<>;

// True when the data starts (after blanks) with "{\rtf".
bool looksLikeRtf(QByteArrayView data);
bool looksLikeRtf(QStringView text);

// Reads an RTF document and inserts it at the cursor, replacing the
// cursor's selection; the cursor ends after the inserted text. Never
// recurses on nesting; any input ends in text inserted or a clear error
// (and on an error the document is left as it was).
//
// What the document gets: paragraphs (\par and \line both end one, since
// the document has no soft breaks), alignment, indents, bullets and
// numbering as QTextLists, character formatting; a table row becomes one
// paragraph with its cells separated by tabs, nested cells included;
// footnotes become a superscript number where each stands and, after a
// separating line at the end of what was read, one paragraph per note that
// starts with its number; pictures, objects, headers, footers and hidden
// text are left out; a field gives its result. Text in the double-byte code
// pages (Shift_JIS, GBK, UHC, Big5, Mac Japanese) is read through the
// system's converters.
ReadResult read(QByteArrayView data, QTextCursor& cursor);

// The same for RTF held as text, as from a caller that got it as a string:
// characters above U+00FF (which RTF itself never holds) are read as
// literal text.
ReadResult read(QStringView text, QTextCursor& cursor);

// Writes the whole document, or the document range [from, to) in
// QTextDocument positions. Every paragraph written ends in \par, the last
// one too; the reader drops the very last \par of a document, so a range
// that ends inside a paragraph reads back without a paragraph break.
QByteArray write(const QTextDocument& doc);
QByteArray write(const QTextDocument& doc, int from, int to);

// The reader's hard limits. Each one bounds what a hostile file can cost;
// none is reached by documents that people write.
namespace limits {
// Groups nested deeper than this are skipped with all they hold. Word
// processors nest a few dozen deep at most; the limit only bounds the state
// stack (one small record per open group) against a file of braces.
inline constexpr int kMaxDepth = 4096;
// RTF control words have at most 32 letters; a longer one is unknown and
// ignored, so its letters never reach the keyword table.
inline constexpr int kMaxWordLength = 32;
// Numeric parameters saturate at the int range instead of overflowing; the
// readings below are then clamped to what a word processor accepts.
inline constexpr int kMaxHalfPoints = 3276;   // 1638 pt, the largest font size
inline constexpr int kMaxIndentTwips = 31680; // 22 inches either way
inline constexpr int kMaxUnicodeSkip = 16;    // \ucN: bytes of fallback per \u
// A list takes at most this many paragraphs; the next one starts a new list
// of the same style, so numbering starts again there. Qt marks every item of
// a list for layout when one more joins, which makes a list cost the square
// of its length: 500 items take milliseconds, 100000 would take minutes.
inline constexpr int kMaxListItems = 500;
// \binN never reaches past the end of the input, whatever N says.
} // namespace limits

} // namespace rtf
