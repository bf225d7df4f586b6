#pragma once
// The colouring passes worked out on the plain text: which characters get
// which colour, and for Basic source which letters change case. Positions
// are 0-based indexes into the text as the document control gives it
// (line breaks as CR LF). The document is touched elsewhere (apply.cpp).
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace highlight {

// Colours as 0x00BBGGRR.
constexpr quint32 kTagColour = 0xFF0000;     // blue, and bold
constexpr quint32 kKeywordColour = 0x800000; // navy
constexpr quint32 kCommentColour = 0x008000; // green
constexpr quint32 kBaseColour = 0x000000;    // black

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    friend bool operator==(const Span&, const Span&) = default;
};

struct ColourRun {
    qsizetype start = 0;
    qsizetype length = 0;
    quint32 colour = kBaseColour;
    qsizetype end() const { return start + length; }
    friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// Every tag from a "<" through the next ">", in order, with tags that touch
// joined into one span. A "<" that no ">" follows starts nothing.
QList<Span> htmlTagSpans(QStringView text);

// The Basic keywords in the order they are tried; later ones win where two
// overlap, which is what turns "ReDim" first into "Redim" and back.
const QStringList& vbKeywords();

struct VbColouring {
    QString text;          // the text with accepted keywords in the list's case
    QList<ColourRun> runs; // navy keywords and green comments, sorted, disjoint;
                           // everything else is black
};

VbColouring vbColouring(QStringView text);
// The same, worked out in `parts` stretches of whole lines at once.
VbColouring vbColouring(QStringView text, int parts);

} // namespace highlight
