#pragma once
// Builds the document from what the reader makes of an RTF file: characters
// gathered into runs of one format, paragraphs with their formatting, and
// lists. It knows nothing of RTF syntax; the reader tells it what to do.
#include "text/codepages.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <vector>

class QTextCursor;
class QTextDocument;
class QTextList;

namespace rtf::detail {

using codepages::ByteTable;

enum VAlign : uchar { VNormal, VSuper, VSub };

struct CharProps {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    int fg = 0;
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    VAlign vAlign = VNormal;
    bool operator==(const CharProps&) const = default;
};

size_t qHash(const CharProps& c, size_t seed = 0);

enum Align : uchar { AlignL, AlignC, AlignR, AlignJ };

struct ParaProps {
    int li = 0;
    int ri = 0;
    int fi = 0;
    int ls = 0;
    int ilvl = 0;
    int pnStyle = 0; // a QTextListFormat::Style from \pn, 0 for none
    Align align = AlignL;
    bool inTable = false;
};

// The formatting in force where a character stands.
struct Props {
    CharProps ch;
    ParaProps para;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's
    bool symbol = false;
};

struct ListDef {
    int id = 0;
    std::vector<int> nfc; // number format of each level
};

// What the header's tables say: the reader fills them in, the builder looks
// fonts, colours and list formats up in them.
struct DocTables {
    QHash<int, Font> fonts;
    int deff = 0;
    std::vector<QColor> colors;
    std::vector<ListDef> lists;
    QHash<int, int> overrides; // \ls number -> \listid
};

// A paragraph's list as decided when it ends.
struct ListChoice {
    int style = 0;           // QTextListFormat::Style, 0 for none
    qint64 key = 0;          // paragraphs with the same key share one list
    bool byOverride = false; // \ls lists continue across other paragraphs
    int level = 0;
};

class Builder {
public:
    Builder(QTextCursor& cursor, const DocTables& tables);

    // One character of the document's text, in the formatting given.
    void put(char16_t c, const Props& p);
    // A character taken as it stands, even a control character: one that the
    // file wrote as \'hh is the document's own text.
    void putControl(char16_t c, const Props& p);
    // A run of single-byte text decoded through the table; the fast path.
    void putBytes(QByteArrayView bytes, ByteTable table, const Props& p);
    // True while the first half of a surrogate pair waits for its second.
    bool holdsHalfPair() const { return high_ != 0; }

    // The character formatting has changed; the next character may start a run.
    void formatChanged() { formatDirty_ = true; }
    // The font or colour tables have changed: formats made so far may be stale.
    void tablesChanged();

    // The bullet or number a paragraph's marker writes out, which tells its
    // list style when nothing else does.
    void startMarker();
    void putMarker(char16_t c);

    void endParagraph(const Props& p);
    // Ends the paragraph unless one has just ended: what follows starts one.
    void breakParagraph(const Props& p);
    void cell(const Props& p);
    void row(const Props& p);
    // The input has ended with `p` in force; `inDocument` tells whether the
    // document group was open, so that `p` formats the last paragraph.
    void finish(const Props& p, bool inDocument);
    // After finish(): a separating line, then the paragraphs of `notes`.
    void appendNotes(const QTextDocument& notes);

private:
    void putRaw(char16_t c, const CharProps& ch);
    void prepareOutput(const CharProps& ch);
    void flush();
    void flushHigh(const CharProps& ch);
    void confirmParagraph();
    void applyParagraph(const ParaProps& p, const ListChoice& list);
    ListChoice chooseList(const ParaProps& p) const;
    QTextCharFormat formatFor(const CharProps& c);

    QTextCursor& cur_;
    const DocTables& tables_;

    // The run being gathered.
    QString buf_;
    CharProps bufProps_;
    bool formatDirty_ = true;
    QHash<CharProps, QTextCharFormat> formats_;
    QTextCharFormat bufFormat_;
    bool haveBufFormat_ = false;
    char16_t high_ = 0;

    // Paragraphs: a paragraph's end is only written once text follows it, so
    // that the document's last \par adds no empty paragraph.
    bool pendingPar_ = false;
    ParaProps pendingProps_;
    ListChoice pendingList_;
    qsizetype cellTabAt_ = -1; // size of the paragraph's part of buf_ right after a cell's tab
    // Plain paragraphs of one format are gathered in buf_ with separators
    // between them and go in with one insertion: inserting each with a block
    // of its own is what makes long documents slow to read.
    bool pendingInBuf_ = false; // the pending paragraph's end is still in buf_
    bool runHasBreaks_ = false; // buf_ holds paragraph separators
    ParaProps runProps_;        // the format of the paragraphs they end
    qsizetype paraStart_ = 0;   // where the current paragraph starts in buf_
    bool markerSeen_ = false;
    QString markerText_;
    bool insertedBlock_ = false;
    bool startedAtBlockStart_ = false;
    QTextBlockFormat hostBlockFormat_;
    bool joinable_ = false; // the host block is in no list

    // Lists.
    QHash<qint64, QTextList*> lists_;
    QTextList* lastList_ = nullptr;
    qint64 lastListKey_ = 0;
};

} // namespace rtf::detail
