#pragma once
// The hard limits of the .docx and .odt readers. Each one bounds what a
// hostile file can cost in time or memory; none is reached by documents
// that people write.
#include <QtGlobal>

namespace office::limits {

// No part is held past this size, whatever its entry claims: the largest
// real document.xml we have seen is a few tens of megabytes, and a part is
// read whole before its XML is parsed.
inline constexpr qint64 kMaxPartBytes = qint64(256) << 20;
// The whole package: the sum of the parts we read.
inline constexpr qint64 kMaxTotalBytes = qint64(512) << 20;
// A part that expands more than this many times its compressed size is a
// zip bomb: text compresses ten to twenty times, repetitive XML up to about
// fifty. The ratio is only checked past kRatioFreeBytes, so that small parts
// full of blanks stay readable.
inline constexpr qint64 kMaxRatio = 100;
inline constexpr qint64 kRatioFreeBytes = qint64(4) << 20;
// A package with more entries than this is not a document (Word writes a
// few dozen, one per picture beyond that).
inline constexpr qint64 kMaxEntries = 65536;
// Elements nested deeper than this end the read: real documents nest a few
// dozen deep (tables in tables in text boxes); the readers keep a small
// record per open element, so the limit bounds that stack.
inline constexpr int kMaxDepth = 512;
// Style chains (basedOn, parent-style-name) longer than this are cut: a
// cycle, or a file made to be slow.
inline constexpr int kMaxStyleChain = 32;
// List levels in numbering definitions; Word has nine.
inline constexpr int kMaxListLevels = 10;
// Characters of text in the document; past this, the document is refused
// rather than laid out for minutes.
inline constexpr qint64 kMaxTextChars = qint64(128) << 20;
// text:s c="N" repeats a space N times; more is clamped.
inline constexpr int kMaxRepeatedSpaces = 1024;

// A repeated table cell or row with text is shown at most this many times.
inline constexpr int kMaxRepeatedCells = 1024;

} // namespace office::limits
