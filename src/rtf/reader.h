#pragma once
// The RTF reader's inner parts, shared by its two files: the group state,
// where text goes, and the reader itself. Not part of the library's surface.
#include "rtf/builder.h"
#include "rtf/keywords.h"
#include "rtf/rtf.h"
#include "rtf/tokenizer.h"
#include "text/codepages.h"

#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace rtf::detail {

using codepages::ByteDecoder;

// Where the text of a group goes.
enum class Dest : uchar {
    Text,       // the document
    FontTable,  // font names
    ColorTable, // colour entries, ended by ';'
    ListTable,  // list definitions: only their number formats matter
    OverrideTable,
    Marker, // \pntext / \listtext: the bullet or number as written out
    Pn,     // old-style list properties, applied to the enclosing group
    Upr,    // \upr: an ANSI text whose \ud twin holds the real one
};

// One open group. Skipped groups have none: they are only counted.
struct State : Props {
    int uc = 1;
    Dest dest = Dest::Text;
    Dest uprDest = Dest::Text;
    bool note = false; // inside a footnote: the text goes to the notes
};

// The footnotes' text, built apart and put after the document's own.
struct Notes {
    explicit Notes(const DocTables& tables) : builder(cursor, tables) {}
    QTextDocument doc;
    QTextCursor cursor{&doc};
    Builder builder;
};

inline int clampTwips(int v) {
    return std::clamp(v, -limits::kMaxIndentTwips, limits::kMaxIndentTwips);
}

class Reader {
public:
    explicit Reader(QTextCursor& cursor) : out_(cursor, tables_) {}
    void run(QByteArrayView data);

private:
    State& st() { return stack_.back(); }
    // Where the current group's text is built.
    Builder& out() { return st().note && notes_ ? notes_->builder : out_; }

    // Groups.
    void braceSeen();
    void openGroup();
    void leaveGroup();
    void closeGroup();
    void skipGroup();
    bool consumeSkip();
    bool skipFallback(uchar b);

    // Control words, by the destination they stand in.
    void word(const Token& t);
    bool fontTableWord(Kw kw, int param, bool star);
    void colorTableWord(Kw kw, int param, bool star);
    void listTableWord(Kw kw, int param, bool star);
    void overrideTableWord(Kw kw, int param, bool star);
    void pnWord(Kw kw, bool star);
    void textWord(const KwInfo& info, const Token& t, bool star);
    // The families of textWord's words; each is false for a word not its own.
    bool characterWord(Kw kw, int param, bool on);
    bool paragraphWord(Kw kw, int param, bool on);
    bool flowWord(const KwInfo& info, int param);
    bool destinationWord(Kw kw, bool star);
    bool headerWord(Kw kw, int param);
    void symbol(uchar c, bool atGroupStart);
    void startFootnote();
    void noteNumber();

    // Characters.
    void textBytes(QByteArrayView bytes);
    void byte(uchar b);
    void unicode(int n);
    void put(char16_t c);
    void endPair();
    void updateTable();

    // Tables.
    void setCodePage(int codePage);
    void finishFontName();
    void tablesChanged();
    void formatChanged() { out().formatChanged(); }

    DocTables tables_;
    Builder out_;
    std::vector<State> stack_;
    int skipDepth_ = 0;        // > 0 while inside a skipped group
    bool star_ = false;        // a \* was just read
    bool groupStarts_ = false; // the token before was a group's opening brace
    bool done_ = false;
    int ucSkip_ = 0;         // fallback bytes still to skip after \uN
    bool trailOwed_ = false; // the last byte skipped was a lead byte
    int pnOwner_ = -1;       // the stack index that a \pn group formats

    // Code pages.
    int ansiCodePage_ = 1252;
    ByteDecoder textDecoder_; // the current font's, for text
    bool textDecoderReady_ = false;
    int textDecoderFont_ = 0; // the font it is set for
    ByteDecoder nameDecoder_; // the font-table entry's, for its name
    bool nameDecoderReady_ = false;

    // Footnotes.
    std::unique_ptr<Notes> notes_;
    int footnotes_ = 0;
    int noteDepth_ = 0;      // the stack size of the open footnote group
    bool noteStart_ = false; // its number is still to be written
    Props lastNoteProps_;    // in force where the last note ended

    // The entries of the font, colour and list tables being read.
    int fontEntry_ = -1;
    int fontEntryDepth_ = -1; // the group depth the entry started at
    QString fontName_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;
    int overrideLs_ = 0;
    int overrideId_ = 0;
};

} // namespace rtf::detail
