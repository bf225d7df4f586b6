// The RTF reader: the tokenizer's tokens go through an explicit stack of
// group states, one handler per destination, and what they mean for the
// document goes to the builder. Nothing here recurses, so the depth of
// nesting costs memory (bounded by limits::kMaxDepth), never the C++ stack.
#include "rtf/builder.h"
#include "rtf/keywords.h"
#include "rtf/rtf.h"
#include "rtf/tokenizer.h"
#include "text/codepages.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextListFormat>

#include <algorithm>
#include <memory>
#include <vector>

namespace rtf {
namespace {

using namespace detail;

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

int clampTwips(int v) {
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
    void openGroup();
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

void Reader::run(QByteArrayView data) {
    stack_.reserve(64);
    stack_.push_back(State{}); // outside the document group
    Tokenizer tok(data);
    while (!done_) {
        const Token t = tok.next();
        const bool atGroupStart = groupStarts_;
        groupStarts_ = false;
        switch (t.kind) {
        case Token::End:
            endPair();
            done_ = true;
            break;
        case Token::GroupOpen:
            ucSkip_ = 0;
            trailOwed_ = false;
            star_ = false;
            if (skipDepth_ > 0) {
                ++skipDepth_;
            } else if (int(stack_.size()) > limits::kMaxDepth) {
                skipDepth_ = 1;
            } else {
                endPair();
                openGroup();
                groupStarts_ = true;
            }
            break;
        case Token::GroupClose:
            ucSkip_ = 0;
            trailOwed_ = false;
            star_ = false;
            if (skipDepth_ > 0) {
                --skipDepth_;
            } else {
                endPair();
                closeGroup();
            }
            break;
        case Token::Word:
            if (skipDepth_ > 0 || consumeSkip())
                break;
            endPair();
            word(t);
            break;
        case Token::Symbol:
            if (skipDepth_ > 0)
                break;
            if (t.byte == '\\' || t.byte == '{' || t.byte == '}') {
                // Escaped bytes: text, and the trail byte of a pair at times.
                if (!skipFallback(t.byte))
                    byte(t.byte);
                star_ = false;
                break;
            }
            if (consumeSkip())
                break;
            endPair();
            symbol(t.byte, atGroupStart);
            break;
        case Token::Hex:
            star_ = false;
            if (skipDepth_ > 0 || skipFallback(t.byte))
                break;
            // A control character written as \'hh is the document's own text
            // (the cipher writes them, and our writer keeps them so); it comes
            // back as it went, unlike raw control bytes of the file.
            if (t.byte < 0x20 && t.byte != '\r' && t.byte != '\n' && t.byte != '\t' &&
                st().dest == Dest::Text && !st().ch.hidden) {
                endPair();
                out().putControl(t.byte, st());
                break;
            }
            byte(t.byte);
            break;
        case Token::Binary:
            // Binary data is never text: it belongs to pictures and objects.
            star_ = false;
            if (skipDepth_ == 0 && !consumeSkip())
                endPair();
            break;
        case Token::Text: {
            star_ = false;
            if (skipDepth_ > 0)
                break;
            QByteArrayView bytes = t.word;
            qsizetype skipped = 0;
            while (skipped < bytes.size() && skipFallback(uchar(bytes[skipped])))
                ++skipped;
            if (skipped < bytes.size())
                textBytes(bytes.sliced(skipped));
            break;
        }
        }
    }
    if (notes_) {
        if (noteStart_)
            noteNumber(); // a footnote cut short still has its number
        notes_->builder.finish(st().note ? Props(st()) : lastNoteProps_, true);
    }
    out_.finish(st(), stack_.size() >= 2);
    if (notes_)
        out_.appendNotes(notes_->doc);
}

// ---------------------------------------------------------------- groups

// A control word or symbol that stands in a \uN's fallback counts as one.
bool Reader::consumeSkip() {
    trailOwed_ = false;
    if (ucSkip_ > 0) {
        --ucSkip_;
        star_ = false;
        return true;
    }
    return false;
}

// A byte of a \uN's fallback is skipped. \ucN counts bytes, so a
// double-byte character counts two, as word processors write it; one that a
// count of one would cut in half is skipped whole, as some writers mean it.
bool Reader::skipFallback(uchar b) {
    if (trailOwed_) {
        trailOwed_ = false;
        if (ucSkip_ > 0)
            --ucSkip_;
        return true;
    }
    if (ucSkip_ == 0)
        return false;
    --ucSkip_;
    star_ = false;
    if (b >= 0x80) {
        updateTable();
        trailOwed_ = textDecoder_.isLeadByte(b);
    }
    return true;
}

void Reader::openGroup() {
    // The destination is inherited; a new group starts a new font-table
    // entry or a new list part within it.
    stack_.push_back(stack_.back());
}

void Reader::closeGroup() {
    if (stack_.size() <= 1)
        return; // a stray brace after the document
    if (st().dest == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
        finishFontName();
    if (stack_.size() == 2) {
        // The document group ends: what follows is not part of the document.
        done_ = true;
        return;
    }
    if (int(stack_.size()) == noteDepth_) {
        if (noteStart_)
            noteNumber();
        lastNoteProps_ = st();
        noteDepth_ = 0;
    }
    stack_.pop_back();
    formatChanged();
}

// Drops the current group with everything in it. The group's own state is
// popped at once; its closing brace is then only counted.
void Reader::skipGroup() {
    if (stack_.size() <= 2)
        return; // never skip the document group itself
    if (st().dest == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
        finishFontName();
    if (int(stack_.size()) == noteDepth_) {
        if (noteStart_)
            noteNumber();
        lastNoteProps_ = st();
        noteDepth_ = 0;
    }
    stack_.pop_back();
    skipDepth_ = 1;
    formatChanged();
}

// ---------------------------------------------------------------- control words

void Reader::word(const Token& t) {
    const bool star = star_;
    star_ = false;
    const KwInfo info = lookup(t.word);
    if (star && !isDestination(info.kw)) {
        skipGroup(); // \* before anything but a destination we read
        return;
    }
    switch (st().dest) {
    case Dest::FontTable:
        if (fontTableWord(info.kw, t.param, star))
            return;
        break; // characters of a font name
    case Dest::ColorTable:
        colorTableWord(info.kw, t.param, star);
        return;
    case Dest::ListTable:
        listTableWord(info.kw, t.param, star);
        return;
    case Dest::OverrideTable:
        overrideTableWord(info.kw, t.param, star);
        return;
    case Dest::Pn:
        pnWord(info.kw, star);
        return;
    case Dest::Text:
    case Dest::Marker:
    case Dest::Upr:
        break;
    }
    textWord(info, t, star);
}

// Returns false for the words that give characters of a font name.
bool Reader::fontTableWord(Kw kw, int param, bool star) {
    switch (kw) {
    case Kw::F:
        finishFontName();
        fontEntry_ = param;
        fontEntryDepth_ = int(stack_.size());
        tables_.fonts[param] = Font{};
        nameDecoderReady_ = false;
        return true;
    case Kw::Fcharset:
        if (fontEntry_ >= 0) {
            Font& f = tables_.fonts[fontEntry_];
            f.symbol = param == 2;
            if (f.codePage == 0) // an explicit \cpg wins over the charset
                f.codePage = charsetCodePage(param);
            nameDecoderReady_ = false;
        }
        return true;
    case Kw::Cpg:
        if (fontEntry_ >= 0 && param > 0) {
            tables_.fonts[fontEntry_].codePage = param;
            nameDecoderReady_ = false;
        }
        return true;
    case Kw::U:
    case Kw::Uc:
    case Kw::Char:
        return false;
    default:
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return true;
    }
}

void Reader::colorTableWord(Kw kw, int param, bool star) {
    switch (kw) {
    case Kw::Red:
        red_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        return;
    case Kw::Green:
        green_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        return;
    case Kw::Blue:
        blue_ = std::clamp(param, 0, 255);
        colorSet_ = true;
        return;
    default:
        if (star)
            skipGroup();
        return;
    }
}

void Reader::listTableWord(Kw kw, int param, bool star) {
    std::vector<ListDef>& lists = tables_.lists;
    switch (kw) {
    case Kw::List:
        lists.push_back(ListDef{});
        return;
    case Kw::ListLevel:
        if (!lists.empty() && lists.back().nfc.size() < 9)
            lists.back().nfc.push_back(0);
        return;
    case Kw::LevelNfc:
        if (!lists.empty() && !lists.back().nfc.empty())
            lists.back().nfc.back() = param;
        return;
    case Kw::ListId:
        if (!lists.empty())
            lists.back().id = param;
        return;
    default:
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return;
    }
}

void Reader::overrideTableWord(Kw kw, int param, bool star) {
    switch (kw) {
    case Kw::ListOverride:
        overrideLs_ = 0;
        overrideId_ = 0;
        return;
    case Kw::ListId:
        overrideId_ = param;
        if (overrideLs_)
            tables_.overrides.insert(overrideLs_, overrideId_);
        return;
    case Kw::Ls:
        overrideLs_ = param;
        if (overrideId_)
            tables_.overrides.insert(overrideLs_, overrideId_);
        return;
    default:
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return;
    }
}

void Reader::pnWord(Kw kw, bool star) {
    if (pnOwner_ < 0 || pnOwner_ >= int(stack_.size()))
        return;
    int& style = stack_[size_t(pnOwner_)].para.pnStyle;
    switch (kw) {
    case Kw::PnLvlBlt:
        style = QTextListFormat::ListDisc;
        return;
    case Kw::PnLvlBody:
    case Kw::PnLvl:
    case Kw::PnDec:
        style = QTextListFormat::ListDecimal;
        return;
    case Kw::PnUcrm:
        style = QTextListFormat::ListUpperRoman;
        return;
    case Kw::PnLcrm:
        style = QTextListFormat::ListLowerRoman;
        return;
    case Kw::PnUcltr:
        style = QTextListFormat::ListUpperAlpha;
        return;
    case Kw::PnLcltr:
        style = QTextListFormat::ListLowerAlpha;
        return;
    case Kw::PnLvlCont:
        style = 0;
        return;
    default:
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return;
    }
}

void Reader::setCodePage(int codePage) {
    ansiCodePage_ = codePage;
    textDecoderReady_ = false;
    nameDecoderReady_ = false;
}

// Words of the document's text, of markers, and of the header outside its
// tables.
void Reader::textWord(const KwInfo& info, const Token& t, bool star) {
    State& s = st();
    const Dest dest = s.dest;
    const int param = t.param;
    const bool on = !t.hasParam || param != 0;
    switch (info.kw) {
    case Kw::Unknown:
        if (star)
            skipGroup();
        return;
    case Kw::SkipDest:
        skipGroup();
        return;
    case Kw::Ansi:
        setCodePage(1252);
        return;
    case Kw::Mac:
        setCodePage(10000);
        return;
    case Kw::Pc:
        setCodePage(437);
        return;
    case Kw::Pca:
        setCodePage(850);
        return;
    case Kw::Ansicpg:
        if (param > 0)
            setCodePage(param);
        return;
    case Kw::Deff:
        tables_.deff = param;
        tablesChanged();
        return;
    case Kw::FontTbl:
        if (stack_.size() > 2) {
            s.dest = Dest::FontTable;
            fontEntry_ = -1;
        }
        return;
    case Kw::ColorTbl:
        if (stack_.size() > 2) {
            s.dest = Dest::ColorTable;
            tables_.colors.clear();
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    case Kw::ListTable:
        if (stack_.size() > 2)
            s.dest = Dest::ListTable;
        return;
    case Kw::ListOverrideTable:
        if (stack_.size() > 2)
            s.dest = Dest::OverrideTable;
        return;
    case Kw::Pn:
        if (stack_.size() > 2) {
            s.dest = Dest::Pn;
            pnOwner_ = int(stack_.size()) - 2;
        }
        return;
    case Kw::Marker:
        if (stack_.size() > 2 && dest == Dest::Text) {
            s.dest = Dest::Marker;
            out().startMarker();
        } else {
            skipGroup();
        }
        return;
    case Kw::Upr:
        s.uprDest = dest;
        s.dest = Dest::Upr;
        return;
    case Kw::Ud:
        if (dest == Dest::Upr)
            s.dest = s.uprDest;
        return;
    case Kw::FldRslt:
        return; // the field's result is ordinary text
    case Kw::NestTableProps:
        return; // what text it holds belongs to the nested cells
    case Kw::Footnote:
        if (dest != Dest::Text || s.note || s.ch.hidden || stack_.size() <= 2)
            skipGroup();
        else
            startFootnote();
        return;
    case Kw::Chftn:
        return;
    case Kw::Ls:
        s.para.ls = param;
        return;
    case Kw::Ilvl:
        s.para.ilvl = std::clamp(param, 0, 8);
        return;
    case Kw::Plain:
        s.ch = CharProps{};
        formatChanged();
        return;
    case Kw::B:
        s.ch.bold = on;
        formatChanged();
        return;
    case Kw::I:
        s.ch.italic = on;
        formatChanged();
        return;
    case Kw::Ul:
        s.ch.underline = on;
        formatChanged();
        return;
    case Kw::UlNone:
        s.ch.underline = false;
        formatChanged();
        return;
    case Kw::Strike:
        s.ch.strike = on;
        formatChanged();
        return;
    case Kw::Super:
        s.ch.vAlign = on ? VSuper : VNormal;
        formatChanged();
        return;
    case Kw::Sub:
        s.ch.vAlign = on ? VSub : VNormal;
        formatChanged();
        return;
    case Kw::NoSuperSub:
        s.ch.vAlign = VNormal;
        formatChanged();
        return;
    case Kw::V:
        s.ch.hidden = on;
        formatChanged();
        return;
    case Kw::F:
        s.ch.font = param;
        formatChanged();
        return;
    case Kw::Fs:
        s.ch.halfPoints = param > 0 ? std::min(param, limits::kMaxHalfPoints) : 24;
        formatChanged();
        return;
    case Kw::Cf:
        s.ch.fg = std::max(param, 0);
        formatChanged();
        return;
    case Kw::Cb:
        s.ch.bg = std::max(param, 0);
        formatChanged();
        return;
    case Kw::Pard:
        s.para = ParaProps{};
        return;
    case Kw::Ql:
        s.para.align = AlignL;
        return;
    case Kw::Qc:
        s.para.align = AlignC;
        return;
    case Kw::Qr:
        s.para.align = AlignR;
        return;
    case Kw::Qj:
        s.para.align = AlignJ;
        return;
    case Kw::Li:
        s.para.li = clampTwips(param);
        return;
    case Kw::Ri:
        s.para.ri = clampTwips(param);
        return;
    case Kw::Fi:
        s.para.fi = clampTwips(param);
        return;
    case Kw::Intbl:
        s.para.inTable = on;
        return;
    case Kw::Par:
    case Kw::Line:
        if (dest != Dest::Text)
            return;
        if (s.para.inTable) {
            // A paragraph inside a table cell: the row stays one paragraph.
            put(u' ');
            return;
        }
        out().endParagraph(s);
        return;
    case Kw::Row:
        if (dest != Dest::Text)
            return;
        out().row(s);
        s.para.inTable = false;
        return;
    case Kw::Cell:
    case Kw::NestCell:
        if (dest == Dest::Text)
            out().cell(s);
        return;
    case Kw::Tab:
        put(u'\t');
        return;
    case Kw::Char:
        put(info.ch);
        return;
    case Kw::U:
        unicode(param);
        return;
    case Kw::Uc:
        s.uc = std::clamp(param, 0, limits::kMaxUnicodeSkip);
        return;
    default:
        return;
    }
}

void Reader::symbol(uchar c, bool atGroupStart) {
    star_ = false;
    switch (c) {
    case '*':
        // It marks a destination only right after the group's brace; one
        // in the middle of a group, as some writers put it, means nothing.
        star_ = atGroupStart;
        return;
    case '~':
        put(0x00A0);
        return;
    case '_':
        put(0x2011);
        return;
    case '\r':
    case '\n':
        if (st().dest == Dest::Text)
            out().endParagraph(st());
        return;
    default:
        return; // \- optional hyphen, \: index subentry, \| formula
    }
}

// ---------------------------------------------------------------- characters

void Reader::unicode(int n) {
    // \uN is a signed 16-bit value; a few writers put larger code points
    // straight in, which we take when they are valid.
    uint cp;
    if (n < 0)
        cp = n >= -32768 ? uint(n + 65536) : 0xFFFD;
    else
        cp = uint(n) <= 0x10FFFF ? uint(n) : 0xFFFD;
    ucSkip_ = st().uc;
    if (cp > 0xFFFF) {
        put(QChar::highSurrogate(cp));
        put(QChar::lowSurrogate(cp));
    } else {
        put(char16_t(cp));
    }
}

// A character for wherever the current group's text goes.
void Reader::put(char16_t c) {
    switch (st().dest) {
    case Dest::Marker:
        out().putMarker(c);
        return;
    case Dest::FontTable:
        if (fontEntry_ >= 0) {
            if (c == u';')
                finishFontName();
            else
                fontName_ += QChar(c);
        }
        return;
    case Dest::Text:
        if (st().ch.hidden)
            return;
        if (noteStart_ && st().note) {
            if (c == u' ')
                return; // the space after the number is ours
            noteNumber();
        }
        out().put(c, st());
        return;
    default:
        return;
    }
}

// A lead byte that no byte followed is a character lost.
void Reader::endPair() {
    if (textDecoder_.dropLead())
        put(0xFFFD);
}

// The code page of the current font, looked up again only when the font or
// the tables change.
void Reader::updateTable() {
    const int font = st().ch.font >= 0 ? st().ch.font : tables_.deff;
    if (font == textDecoderFont_ && textDecoderReady_)
        return;
    textDecoderFont_ = font;
    textDecoderReady_ = true;
    int cp = ansiCodePage_;
    bool symbol = false;
    const auto it = tables_.fonts.constFind(font);
    if (it != tables_.fonts.cend()) {
        symbol = it->symbol;
        if (it->codePage > 0)
            cp = it->codePage;
    }
    textDecoder_.setCodePage(cp, symbol);
}

void Reader::byte(uchar b) {
    const Dest d = st().dest;
    if (d == Dest::FontTable) {
        if (fontEntry_ < 0)
            return;
        if (!nameDecoderReady_) {
            const Font& f = tables_.fonts[fontEntry_];
            nameDecoder_.setCodePage(f.codePage > 0 ? f.codePage : ansiCodePage_, f.symbol);
            nameDecoderReady_ = true;
        }
        if (b == ';') {
            if (nameDecoder_.dropLead())
                fontName_ += QChar(0xFFFD);
            finishFontName();
        } else if (b >= 0x20) {
            char16_t chars[2];
            const int n = nameDecoder_.decode(b, chars);
            for (int i = 0; i < n; ++i)
                fontName_ += QChar(chars[i]);
        }
        return;
    }
    if (d == Dest::ColorTable) {
        if (b == ';') {
            tables_.colors.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            tablesChanged();
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    }
    if (d != Dest::Text && d != Dest::Marker)
        return;
    if (b < 0x20) {
        endPair();
        if (b == '\t')
            put(u'\t');
        return;
    }
    updateTable();
    char16_t chars[2];
    const int n = textDecoder_.decode(b, chars);
    for (int i = 0; i < n; ++i)
        put(chars[i]);
}

void Reader::textBytes(QByteArrayView bytes) {
    if (st().dest != Dest::Text || st().ch.hidden) {
        // Tables, markers and hidden text take the byte-by-byte path.
        for (char c : bytes)
            byte(uchar(c));
        return;
    }
    updateTable();
    if (textDecoder_.isDoubleByte() || out().holdsHalfPair() || noteStart_) {
        for (char c : bytes)
            byte(uchar(c));
        return;
    }
    out().putBytes(bytes, textDecoder_.table(), st()); // the common case: single-byte text
}

// ---------------------------------------------------------------- tables

// A footnote: its number goes where it stands, superscript, and its text to
// the notes, which follow the document.
void Reader::startFootnote() {
    State& s = st();
    const QString number = QString::number(++footnotes_);
    Props anchor = s;
    anchor.ch.vAlign = VSuper;
    out_.formatChanged();
    for (QChar c : number)
        out_.put(c.unicode(), anchor);
    out_.formatChanged();
    if (!notes_)
        notes_ = std::make_unique<Notes>(tables_);
    s.note = true;
    noteDepth_ = int(stack_.size());
    noteStart_ = true;
}

// A note begins with its number, written before its first character so that
// it takes the note's own formatting.
void Reader::noteNumber() {
    noteStart_ = false;
    Builder& notes = notes_->builder;
    if (footnotes_ > 1)
        notes.breakParagraph(lastNoteProps_);
    Props mark = st().note ? Props(st()) : lastNoteProps_;
    mark.ch.vAlign = VSuper;
    mark.ch.hidden = false;
    notes.formatChanged();
    for (QChar c : QString::number(footnotes_))
        notes.put(c.unicode(), mark);
    mark.ch.vAlign = st().note ? st().ch.vAlign : VNormal;
    notes.formatChanged();
    notes.put(u' ', mark);
    notes.formatChanged();
}

void Reader::finishFontName() {
    if (fontEntry_ >= 0) {
        Font& f = tables_.fonts[fontEntry_];
        if (f.name.isEmpty())
            f.name = fontName_.trimmed();
    }
    fontName_.clear();
    fontEntry_ = -1;
    fontEntryDepth_ = -1;
    tablesChanged();
}

// Formats and byte tables chosen so far may belong to fonts or colours that
// have just changed.
void Reader::tablesChanged() {
    out_.tablesChanged();
    if (notes_)
        notes_->builder.tablesChanged();
    textDecoderReady_ = false;
}

char16_t unitOf(char c) {
    return uchar(c);
}
char16_t unitOf(QChar c) {
    return c.unicode();
}

// True when `text` starts, after blanks, with "{\rtf"; for bytes and for
// characters alike.
template <typename View> bool startsWithRtf(View text) {
    static constexpr char16_t kMagic[] = u"{\\rtf";
    constexpr qsizetype kLength = std::size(kMagic) - 1;
    auto unit = [&text](qsizetype i) { return unitOf(text[i]); };
    qsizetype i = 0;
    while (i < text.size() &&
           (unit(i) == u' ' || unit(i) == u'\t' || unit(i) == u'\r' || unit(i) == u'\n'))
        ++i;
    if (text.size() - i < kLength)
        return false;
    for (qsizetype k = 0; k < kLength; ++k)
        if (unit(i + k) != kMagic[k])
            return false;
    return true;
}

} // namespace

bool looksLikeRtf(QByteArrayView data) {
    return startsWithRtf(data);
}

bool looksLikeRtf(QStringView text) {
    return startsWithRtf(text);
}

ReadResult read(QByteArrayView data, QTextCursor& cursor) {
    if (cursor.isNull())
        return ReadResult::failure(QStringLiteral("нет документа, в который читать RTF"));
    if (!looksLikeRtf(data))
        return ReadResult::failure(QStringLiteral("это не RTF: данные не начинаются с «{\\rtf»"));
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    Reader reader(cursor);
    reader.run(data);
    cursor.endEditBlock();
    return ReadResult::success();
}

ReadResult read(QStringView text, QTextCursor& cursor) {
    // Characters RTF cannot hold as bytes become \u escapes in a group of
    // their own, so the fallback count of the text around them is untouched.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x100) {
            bytes.append(char(c.unicode()));
        } else {
            bytes.append("{\\uc0\\u");
            bytes.append(QByteArray::number(int(qint16(c.unicode()))));
            bytes.append("}");
        }
    }
    return read(QByteArrayView(bytes), cursor);
}

} // namespace rtf
