// The RTF reader: a tokenizer drives a builder with an explicit stack of
// group states onto a QTextCursor. Nothing here recurses, so the depth of
// nesting costs memory (bounded by limits::kMaxDepth), never the C++ stack.
#include "platform/rtf/codepages.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/tokenizer.h"
#include "platform/units.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf {
namespace {

using namespace detail;

// Where the text of a group goes.
enum class Dest : uchar {
    Text,       // the document
    Skip,       // nowhere (never on the stack: skipped groups are only counted)
    FontTable,  // font names
    ColorTable, // colour entries, ended by ';'
    ListTable,  // list definitions: only their number formats matter
    OverrideTable,
    Marker, // \pntext / \listtext: the bullet or number as written out
    Pn,     // old-style list properties, applied to the enclosing group
    Upr,    // \upr: an ANSI text whose \ud twin holds the real one
};

// Font and colours are kept as table numbers and looked up in formatFor(), so an entry defined
// later still reaches the output that follows it. The whole struct is the key of the format cache.
struct CharProps {
    int font = -1; // -1: the document's default font
    // 24 half-points are 12 pt, the size that \plain and an \fs of zero or less also give.
    int halfPoints = 24;
    int fg = 0;
    // 0 means no background, even when entry 0 of the colour table holds a colour; formatFor()
    // treats fg differently there.
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool operator==(const CharProps&) const = default;
};

// Values that compare equal must hash alike for the format cache to work. The flags take one bit
// each: bold with underline gives 1 | 4 = 5.
size_t qHash(const CharProps& c, size_t seed = 0) {
    return qHashMulti(seed, c.font, c.halfPoints, c.fg, c.bg,
                      int(c.bold) | int(c.italic) << 1 | int(c.underline) << 2 |
                          int(c.strike) << 3 | int(c.hidden) << 4);
}

enum Align : uchar { AlignL, AlignC, AlignR, AlignJ };

struct ParaProps {
    // In twips, clamped by clampTwips(); applyParagraph() converts them to the document's margins.
    int li = 0, ri = 0, fi = 0;
    // An ls of 0 or less means no \ls list. ilvl stays within 0 to 8, which the list keys in
    // chooseList() rely on.
    int ls = 0, ilvl = 0;
    int pnStyle = 0; // a QTextListFormat::Style from \pn, 0 for none
    Align align = AlignL;
    bool inTable = false;
};

// What a brace saves and restores. openGroup() copies the top record and closeGroup() drops it, so
// a property set inside a group ends with it. Anything that must outlive a group belongs in Reader
// instead.
struct State {
    CharProps ch;
    ParaProps para;
    int uc = 1;
    Dest dest = Dest::Text;
    Dest uprDest = Dest::Text;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's
    bool symbol = false;
};

struct ListDef {
    int id = 0;
    // One entry per \listlevel, in file order, so the index is the \ilvl of a paragraph.
    std::vector<int> nfc; // number format of each level
};

// Words that act the same share one value, for example \page, \column and \line. Which words mean
// what is decided in keywords() alone.
enum class Kw : uchar {
    Unknown,
    // header
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    FontTbl,
    ColorTbl,
    ListTable,
    ListOverrideTable,
    // font and colour tables
    F,
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    // list tables
    List,
    ListId,
    ListLevel,
    LevelNfc,
    ListOverride,
    Ls,
    Ilvl,
    // old-style lists
    Pn,
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnUcrm,
    PnLcrm,
    PnUcltr,
    PnLcltr,
    Marker,
    // character formatting
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Fs,
    Cf,
    Cb,
    V,
    // paragraph formatting
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Intbl,
    // breaks and special characters
    Par,
    Line,
    Row,
    Cell,
    NestCell,
    Tab,
    Char,
    // Unicode
    U,
    Uc,
    Upr,
    Ud,
    // destinations
    FldRslt,
    SkipDest,
};

struct KwInfo {
    Kw kw;
    char16_t ch = 0; // Kw::Char: the character
};

// The table is built on the first call and reused after that. The keys are views of string
// literals, which live as long as the program; a key made from a temporary string would dangle.
const std::unordered_map<std::string_view, KwInfo>& keywords() {
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t;
        // emplace() keeps the entry already there, so a word added twice keeps its first meaning.
        auto add = [&t](std::string_view w, Kw k, char16_t c = 0) { t.emplace(w, KwInfo{k, c}); };
        add("ansi", Kw::Ansi);
        add("mac", Kw::Mac);
        add("pc", Kw::Pc);
        add("pca", Kw::Pca);
        add("ansicpg", Kw::Ansicpg);
        add("deff", Kw::Deff);
        add("fonttbl", Kw::FontTbl);
        add("colortbl", Kw::ColorTbl);
        add("listtable", Kw::ListTable);
        add("listoverridetable", Kw::ListOverrideTable);
        add("f", Kw::F);
        add("fcharset", Kw::Fcharset);
        add("cpg", Kw::Cpg);
        add("red", Kw::Red);
        add("green", Kw::Green);
        add("blue", Kw::Blue);
        add("list", Kw::List);
        add("listid", Kw::ListId);
        add("listlevel", Kw::ListLevel);
        add("levelnfc", Kw::LevelNfc);
        add("levelnfcn", Kw::LevelNfc);
        add("listoverride", Kw::ListOverride);
        add("ls", Kw::Ls);
        add("ilvl", Kw::Ilvl);
        add("pn", Kw::Pn);
        add("pnlvlblt", Kw::PnLvlBlt);
        add("pnlvlbody", Kw::PnLvlBody);
        add("pnlvlcont", Kw::PnLvlCont);
        add("pnlvl", Kw::PnLvl);
        add("pndec", Kw::PnDec);
        add("pnucrm", Kw::PnUcrm);
        add("pnlcrm", Kw::PnLcrm);
        add("pnucltr", Kw::PnUcltr);
        add("pnlcltr", Kw::PnLcltr);
        add("pntext", Kw::Marker);
        add("listtext", Kw::Marker);
        add("plain", Kw::Plain);
        add("b", Kw::B);
        add("i", Kw::I);
        for (auto w : {"ul", "uld", "uldb", "ulw", "ulwave", "uldash", "uldashd", "uldashdd",
                       "ulth", "ulthd", "ulhwave", "ulldash", "ulthdash", "ulthdashd", "ulthdashdd",
                       "ulthldash", "ululdbwave"})
            add(w, Kw::Ul);
        add("ulnone", Kw::UlNone);
        add("strike", Kw::Strike);
        add("striked", Kw::Strike);
        add("fs", Kw::Fs);
        add("cf", Kw::Cf);
        add("cb", Kw::Cb);
        add("chcbpat", Kw::Cb);
        add("highlight", Kw::Cb);
        add("v", Kw::V);
        add("pard", Kw::Pard);
        add("ql", Kw::Ql);
        add("qc", Kw::Qc);
        add("qr", Kw::Qr);
        add("qj", Kw::Qj);
        add("qd", Kw::Qj);
        add("li", Kw::Li);
        add("lin", Kw::Li);
        add("ri", Kw::Ri);
        add("rin", Kw::Ri);
        add("fi", Kw::Fi);
        add("intbl", Kw::Intbl);
        add("par", Kw::Par);
        add("sect", Kw::Par);
        // The document has no pages or columns: their breaks end a paragraph,
        // so that the text on either side is not run together.
        add("page", Kw::Line);
        add("column", Kw::Line);
        add("line", Kw::Line);
        add("row", Kw::Row);
        add("cell", Kw::Cell);
        add("nestcell", Kw::NestCell);
        add("tab", Kw::Tab);
        add("emdash", Kw::Char, 0x2014);
        add("endash", Kw::Char, 0x2013);
        add("bullet", Kw::Char, 0x2022);
        add("lquote", Kw::Char, 0x2018);
        add("rquote", Kw::Char, 0x2019);
        add("ldblquote", Kw::Char, 0x201C);
        add("rdblquote", Kw::Char, 0x201D);
        add("emspace", Kw::Char, 0x2003);
        add("enspace", Kw::Char, 0x2002);
        add("qmspace", Kw::Char, 0x2005);
        add("zwj", Kw::Char, 0x200D);
        add("zwnj", Kw::Char, 0x200C);
        add("ltrmark", Kw::Char, 0x200E);
        add("rtlmark", Kw::Char, 0x200F);
        add("u", Kw::U);
        add("uc", Kw::Uc);
        add("upr", Kw::Upr);
        add("ud", Kw::Ud);
        add("fldrslt", Kw::FldRslt);
        // Groups whose content the document does not show.
        for (auto w : {"stylesheet",
                       "info",
                       "pict",
                       "object",
                       "header",
                       "headerl",
                       "headerr",
                       "headerf",
                       "footer",
                       "footerl",
                       "footerr",
                       "footerf",
                       "footnote",
                       "annotation",
                       "atnid",
                       "atnauthor",
                       "atndate",
                       "atnicn",
                       "atnref",
                       "atntime",
                       "atrfstart",
                       "atrfend",
                       "bkmkstart",
                       "bkmkend",
                       "xe",
                       "tc",
                       "txe",
                       "rxe",
                       "comment",
                       "author",
                       "operator",
                       "title",
                       "subject",
                       "keywords",
                       "doccomm",
                       "fldinst",
                       "nonshppict",
                       "shp",
                       "shpinst",
                       "shprslt",
                       "shptxt",
                       "do",
                       "result",
                       "revtbl",
                       "rsidtbl",
                       "generator",
                       "filetbl",
                       "themedata",
                       "colorschememapping",
                       "latentstyles",
                       "datastore",
                       "xmlnstbl",
                       "pgdsctbl",
                       "ftnsep",
                       "ftnsepc",
                       "ftncn",
                       "aftnsep",
                       "aftnsepc",
                       "aftncn",
                       "private",
                       "template",
                       "docvar",
                       "fchars",
                       "lchars",
                       "pgptbl",
                       "listpicture",
                       "objdata",
                       "leveltext",
                       "levelnumbers",
                       "listname",
                       "pntxta",
                       "pntxtb",
                       "userprops",
                       "wgrffmtfilter",
                       "mmathPr",
                       "protusertbl",
                       "background",
                       "fonttbl0"})
            add(w, Kw::SkipDest);
        return t;
    }();
    return table;
}

// The destinations we read; after \* anything else is skipped unread.
bool isDestination(Kw k) {
    switch (k) {
    case Kw::FontTbl:
    case Kw::ColorTbl:
    case Kw::ListTable:
    case Kw::ListOverrideTable:
    case Kw::Pn:
    case Kw::Marker:
    case Kw::Upr:
    case Kw::Ud:
    case Kw::FldRslt:
        return true;
    default:
        return false;
    }
}

// Formats without a Qt counterpart fall back to decimal, so the paragraph still counts as a list
// item. 255 gives a style that applyParagraph() takes as no list.
QTextListFormat::Style nfcStyle(int nfc) {
    switch (nfc) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    case 255:
        return QTextListFormat::ListStyleUndefined; // no marker at all
    default:
        return QTextListFormat::ListDecimal;
    }
}

// A paragraph's list as decided when it ends.
struct ListChoice {
    int style = 0;           // QTextListFormat::Style, 0 for none
    // Built in chooseList() from the kind of list, its number or style, and the level.
    qint64 key = 0;          // paragraphs with the same key share one list
    bool byOverride = false; // \ls lists continue across other paragraphs
    int level = 0;
};

// Reads one document. run() feeds tokens to word(), symbol(), byte() and unicode(); characters
// reach buf_ through put(), putRaw() or the fast path in textBytes(), and flush() inserts them as
// one run of equal format. Paragraph ends are held back: endParagraph() records the properties,
// and confirmParagraph() applies them and opens the next block once more output or another
// paragraph end comes. Nothing is reset between runs, so each document needs a new Reader.
class Reader {
public:
    explicit Reader(QTextCursor& cursor) : cur_(cursor) {}
    void run(QByteArrayView data);

private:
    // The reference dies with the next push or pop of the stack, so don't use it after
    // openGroup(), closeGroup() or skipGroup().
    State& st() { return stack_.back(); }

    // Groups.
    void openGroup();
    void closeGroup();
    void skipGroup();
    void word(const Token& t);
    void symbol(uchar c);
    void textBytes(QByteArrayView bytes);
    void byte(uchar b);
    void unicode(int n);
    bool consumeSkip();

    // Output.
    void put(char16_t c);
    void putRaw(char16_t c);
    void prepareOutput();
    void flush();
    void flushHigh();
    void endParagraph();
    void confirmParagraph();
    void applyParagraph(const ParaProps& p, const ListChoice& list);
    ListChoice chooseList(const ParaProps& p) const;
    void finish();

    // Tables.
    void finishFontName();
    void updateTable();
    QTextCharFormat formatFor(const CharProps& c);
    void tablesChanged();

    QTextCursor& cur_;
    // stack_[0] stands outside the document and stack_[1] is the document group. That is why the
    // checks for size 2 single out the document group.
    std::vector<State> stack_;
    // Counts open braces only. The skipped group has no record on the stack, so formatting inside
    // it can't leak out.
    int skipDepth_ = 0; // > 0 while inside a skipped group
    bool star_ = false; // a \* was just read
    bool done_ = false;
    int ucSkip_ = 0;   // fallback characters still to skip after \uN
    int pnOwner_ = -1; // the stack index that a \pn group formats

    // Code pages.
    int ansiCodePage_ = 1252;
    int deff_ = 0;
    ByteTable table_ = nullptr;
    // -2 marks the table as stale, so that updateTable() loads it again even when the font number
    // has not changed.
    int tableFont_ = -2;
    int tableCodePage_ = 0;
    int leadByte_ = -1; // first byte of a double-byte character

    // Font, colour and list tables.
    QHash<int, Font> fonts_;
    // -1 when no entry is open; characters in the font table are then dropped, such as those after
    // the closing ';'.
    int fontEntry_ = -1;
    int fontEntryDepth_ = -1; // the group depth the entry started at
    QString fontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Tells an empty entry from black: both leave the three components at 0.
    bool colorSet_ = false;
    std::vector<ListDef> listDefs_;
    QHash<int, int> overrides_; // \ls number -> \listid
    int overrideLs_ = 0, overrideId_ = 0;

    // Output state.
    QString buf_;
    // The properties buf_ was collected under. They can lag behind st().ch, as a format change
    // takes effect when the next character arrives.
    CharProps bufProps_;
    // Set when the properties may have changed. prepareOutput() still compares them, so \b\b0 with
    // no text between does not split a run.
    bool formatDirty_ = true;
    QHash<CharProps, QTextCharFormat> formats_;
    QTextCharFormat bufFormat_;
    bool haveBufFormat_ = false;
    char16_t high_ = 0;
    // A paragraph has ended but its block break is not in the document yet. This is how the last
    // \par of the input ends up adding no empty paragraph.
    bool pendingPar_ = false;
    ParaProps pendingProps_;
    ListChoice pendingList_;
    qsizetype cellTabAt_ = -1; // buf_ size right after a cell's tab
    // A \pntext or \listtext was read for the current paragraph; endParagraph() clears it, so a
    // marker counts for one paragraph.
    bool markerSeen_ = false;
    QString markerText_;
    bool insertedBlock_ = false;
    bool startedAtBlockStart_ = false;
    // The format of the block we were inserted into. Each new block starts with it, so host text
    // behind the cursor keeps its own look as it is pushed down.
    QTextBlockFormat hostBlockFormat_;
    // Lists made for \ls paragraphs, by key, so that numbering goes on after ordinary paragraphs
    // in between.
    QHash<qint64, QTextList*> lists_;
    // The list of the paragraph before, or null if that was no list item. Lists without \ls
    // continue through this alone.
    QTextList* lastList_ = nullptr;
    qint64 lastListKey_ = 0;
};

void Reader::run(QByteArrayView data) {
    stack_.reserve(64);
    stack_.push_back(State{}); // outside the document group
    // Taken before anything is inserted: finish() needs to know whether host text stands in front
    // of ours in the first block.
    startedAtBlockStart_ = cur_.atBlockStart();
    hostBlockFormat_ = cur_.blockFormat();
    Tokenizer tok(data);
    while (!done_) {
        const Token t = tok.next();
        switch (t.kind) {
        case Token::End:
            done_ = true;
            break;
        case Token::GroupOpen:
            ucSkip_ = 0;
            star_ = false;
            // While skipping, braces are only counted. Otherwise the stack holds at most kMaxDepth
            // groups plus the outer record; the next group is skipped whole, with depth 1 standing
            // for its own brace.
            if (skipDepth_ > 0)
                ++skipDepth_;
            else if (int(stack_.size()) > limits::kMaxDepth)
                skipDepth_ = 1;
            else
                openGroup();
            break;
        case Token::GroupClose:
            ucSkip_ = 0;
            star_ = false;
            if (skipDepth_ > 0)
                --skipDepth_;
            else
                closeGroup();
            break;
        case Token::Word:
            if (skipDepth_ > 0 || consumeSkip())
                break;
            word(t);
            break;
        case Token::Symbol:
            if (skipDepth_ > 0 || consumeSkip())
                break;
            symbol(t.byte);
            break;
        case Token::Hex:
            star_ = false;
            if (skipDepth_ > 0 || consumeSkip())
                break;
            // A control character written as \'hh is the document's own text
            // (the cipher writes them, and our writer keeps them so); it comes
            // back as it went, unlike raw control bytes of the file.
            if (t.byte < 0x20 && t.byte != '\r' && t.byte != '\n' && t.byte != '\t' &&
                st().dest == Dest::Text && !st().ch.hidden) {
                flushHigh();
                putRaw(t.byte);
                break;
            }
            byte(t.byte);
            break;
        case Token::Binary:
            // Binary data is never text: it belongs to pictures and objects.
            star_ = false;
            // A whole \bin counts as one fallback character, however many bytes it holds.
            if (skipDepth_ == 0)
                consumeSkip();
            break;
        case Token::Text: {
            star_ = false;
            if (skipDepth_ > 0)
                break;
            QByteArrayView bytes = t.word;
            if (ucSkip_ > 0) {
                const qsizetype n = std::min<qsizetype>(ucSkip_, bytes.size());
                ucSkip_ -= int(n);
                bytes = bytes.sliced(n);
            }
            if (!bytes.isEmpty())
                textBytes(bytes);
            break;
        }
        }
    }
    finish();
}

bool Reader::consumeSkip() {
    if (ucSkip_ > 0) {
        --ucSkip_;
        // The skipped token may have followed a \*, which must not then attach to the next word.
        star_ = false;
        return true;
    }
    return false;
}

void Reader::openGroup() {
    // The copy has the same character properties, so the format need not be marked as changed
    // here, unlike when a group closes.
    stack_.push_back(stack_.back());
    // A new group starts a new font-table entry or a new list part; the
    // destination itself is inherited.
}

void Reader::closeGroup() {
    if (stack_.size() <= 1)
        return; // a stray brace after the document
    const Dest d = st().dest;
    // An entry may end with its group instead of a ';'. The depth test keeps a nested group inside
    // the entry from ending it early.
    if (d == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
        finishFontName();
    if (stack_.size() == 2) {
        // The document group ends: what follows is not part of the document.
        done_ = true;
        // The record stays on the stack, because finish() still reads the paragraph properties of
        // the document group from it.
        return;
    }
    stack_.pop_back();
    // The outer group's properties are in force again and may differ from those of the buffered
    // text.
    formatDirty_ = true;
}

// Drops the current group with everything in it. The group's own state is
// popped at once; its closing brace is then only counted.
void Reader::skipGroup() {
    // Skipping here would lose the whole text, so an unreadable word directly in the document
    // group costs just that word.
    if (stack_.size() <= 2)
        return; // never skip the document group itself
    if (st().dest == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
        finishFontName();
    stack_.pop_back();
    // Stands for the closing brace of the group just popped; run() starts reading again when the
    // count is back at 0.
    skipDepth_ = 1;
    formatDirty_ = true;
}

namespace {
int clampTwips(int v) {
    return std::clamp(v, -limits::kMaxIndentTwips, limits::kMaxIndentTwips);
}
} // namespace

void Reader::word(const Token& t) {
    // A \* applies to the very next word, so it is taken and cleared before anything can return.
    const bool star = star_;
    star_ = false;
    const auto& kws = keywords();
    const auto it = kws.find(std::string_view(t.word.data(), size_t(t.word.size())));
    const KwInfo info = it == kws.end() ? KwInfo{Kw::Unknown} : it->second;
    const int param = t.param;
    // A toggle without a number switches on, as in \b; \b0 switches off and any other number
    // switches on.
    const bool on = !t.hasParam || param != 0;
    if (star && !isDestination(info.kw)) {
        skipGroup(); // \* before anything but a destination we read
        return;
    }
    // Not to be used after skipGroup(), which pops this record.
    State& s = st();
    const Dest dest = s.dest;

    // Words whose meaning depends on the table they stand in.
    switch (dest) {
    case Dest::FontTable:
        switch (info.kw) {
        case Kw::F:
            // Files may list fonts without a group for each, so a new \f also closes the entry
            // before it.
            finishFontName();
            fontEntry_ = param;
            fontEntryDepth_ = int(stack_.size());
            fonts_[param] = Font{};
            return;
        case Kw::Fcharset:
            if (fontEntry_ >= 0) {
                Font& f = fonts_[fontEntry_];
                f.symbol = param == 2;
                // charsetCodePage() gives the page for the charset. An entry with a page of 0 is
                // read with the document's code page.
                if (f.codePage == 0) // an explicit \cpg wins over the charset
                    f.codePage = charsetCodePage(param);
            }
            return;
        case Kw::Cpg:
            if (fontEntry_ >= 0 && param > 0)
                fonts_[fontEntry_].codePage = param;
            return;
        // These leave the table switch and go on to the general one below, where put() adds the
        // character to the font name.
        case Kw::U:
        case Kw::Uc:
        case Kw::Char:
            break; // characters of a font name
        default:
            if (star || info.kw == Kw::SkipDest)
                skipGroup();
            return;
        }
        break;
    case Dest::ColorTable:
        switch (info.kw) {
        case Kw::Red:
            red_ = std::clamp(param, 0, 255), colorSet_ = true;
            return;
        case Kw::Green:
            green_ = std::clamp(param, 0, 255), colorSet_ = true;
            return;
        case Kw::Blue:
            blue_ = std::clamp(param, 0, 255), colorSet_ = true;
            return;
        default:
            if (star)
                skipGroup();
            return;
        }
    case Dest::ListTable:
        switch (info.kw) {
        case Kw::List:
            listDefs_.push_back(ListDef{});
            return;
        case Kw::ListLevel:
            // RTF lists have at most nine levels, which also bounds what one \list can cost.
            if (!listDefs_.empty() && listDefs_.back().nfc.size() < 9)
                listDefs_.back().nfc.push_back(0);
            return;
        case Kw::LevelNfc:
            if (!listDefs_.empty() && !listDefs_.back().nfc.empty())
                listDefs_.back().nfc.back() = param;
            return;
        case Kw::ListId:
            if (!listDefs_.empty())
                listDefs_.back().id = param;
            return;
        default:
            if (star || info.kw == Kw::SkipDest)
                skipGroup();
            return;
        }
    case Dest::OverrideTable:
        switch (info.kw) {
        case Kw::ListOverride:
            overrideLs_ = overrideId_ = 0;
            return;
        case Kw::ListId:
            overrideId_ = param;
            // \listid and \ls may come in either order; the pair is stored by whichever comes
            // second. 0 means not seen yet in this entry.
            if (overrideLs_)
                overrides_.insert(overrideLs_, overrideId_);
            return;
        case Kw::Ls:
            overrideLs_ = param;
            if (overrideId_)
                overrides_.insert(overrideLs_, overrideId_);
            return;
        default:
            if (star || info.kw == Kw::SkipDest)
                skipGroup();
            return;
        }
    case Dest::Pn: {
        // Checks the index before it is used on the stack, since the owner is remembered apart
        // from the group that set it.
        if (pnOwner_ < 0 || pnOwner_ >= int(stack_.size()))
            return;
        // The style goes to the enclosing group, because the \pn group's own record is gone at its
        // closing brace. Later words replace earlier ones: \pnlvlbody\pnucrm ends as upper roman.
        int& style = stack_[size_t(pnOwner_)].para.pnStyle;
        switch (info.kw) {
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
            if (star || info.kw == Kw::SkipDest)
                skipGroup();
            return;
        }
    }
    default:
        break;
    }

    switch (info.kw) {
    case Kw::Unknown:
        if (star)
            skipGroup();
        return;
    case Kw::SkipDest:
        skipGroup();
        return;
    case Kw::Ansi:
        // The font may stay the same while its fallback code page changes, so the loaded table is
        // marked stale here and in the cases below.
        ansiCodePage_ = 1252, tableFont_ = -2;
        return;
    case Kw::Mac:
        ansiCodePage_ = 10000, tableFont_ = -2;
        return;
    case Kw::Pc:
        ansiCodePage_ = 437, tableFont_ = -2;
        return;
    case Kw::Pca:
        ansiCodePage_ = 850, tableFont_ = -2;
        return;
    case Kw::Ansicpg:
        if (param > 0)
            ansiCodePage_ = param, tableFont_ = -2;
        return;
    case Kw::Deff:
        // Text without an \f of its own uses this font, so formats already made for it are out of
        // date.
        deff_ = param, tablesChanged();
        return;
    case Kw::FontTbl:
        // Only a nested group can become a table. If the document group did, everything after it
        // would be read as font names.
        if (stack_.size() > 2)
            s.dest = Dest::FontTable, fontEntry_ = -1;
        return;
    case Kw::ColorTbl:
        if (stack_.size() > 2) {
            s.dest = Dest::ColorTable;
            // A second colour table replaces the first; appending would shift the numbers that \cf
            // and \cb refer to.
            colors_.clear();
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
            // The index of the group around this one. In "{\rtf1{\pn\pnlvlblt}" the stack has
            // three records at \pn, so the owner is 1, the document group. An index survives a
            // reallocation of the stack, which a pointer would not.
            pnOwner_ = int(stack_.size()) - 2;
        }
        return;
    case Kw::Marker:
        if (stack_.size() > 2 && dest == Dest::Text) {
            // The marker is collected as a hint for chooseList() and not inserted, since the
            // QTextList draws its own.
            s.dest = Dest::Marker;
            markerSeen_ = true;
            markerText_.clear();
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
    case Kw::Ls:
        s.para.ls = param;
        return;
    case Kw::Ilvl:
        // The limits keep the level within the nine a list has and within the four bits it gets in
        // a list key.
        s.para.ilvl = std::clamp(param, 0, 8);
        return;
    case Kw::Plain:
        // Resets hidden text too, and the font goes back to the one from \deff.
        s.ch = CharProps{};
        formatDirty_ = true;
        return;
    case Kw::B:
        s.ch.bold = on, formatDirty_ = true;
        return;
    case Kw::I:
        s.ch.italic = on, formatDirty_ = true;
        return;
    case Kw::Ul:
        s.ch.underline = on, formatDirty_ = true;
        return;
    case Kw::UlNone:
        s.ch.underline = false, formatDirty_ = true;
        return;
    case Kw::Strike:
        s.ch.strike = on, formatDirty_ = true;
        return;
    case Kw::V:
        s.ch.hidden = on, formatDirty_ = true;
        return;
    case Kw::F:
        s.ch.font = param, formatDirty_ = true;
        return;
    case Kw::Fs:
        s.ch.halfPoints = param > 0 ? std::min(param, limits::kMaxHalfPoints) : 24;
        formatDirty_ = true;
        return;
    case Kw::Cf:
        s.ch.fg = std::max(param, 0), formatDirty_ = true;
        return;
    case Kw::Cb:
        s.ch.bg = std::max(param, 0), formatDirty_ = true;
        return;
    case Kw::Pard: {
        // Also clears the list number, the \pn style and the table flag, so a paragraph after
        // \pard is plain until told otherwise.
        s.para = ParaProps{};
        return;
    }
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
        // The break becomes a space so that the words on either side stay apart. Ending the
        // paragraph would tear the row into several.
        if (st().para.inTable) {
            // A paragraph inside a table cell: the row stays one paragraph.
            put(u' ');
            return;
        }
        endParagraph();
        return;
    case Kw::Row:
        if (dest != Dest::Text)
            return;
        // The tab after the row's last cell separates nothing.
        if (cellTabAt_ >= 0 && cellTabAt_ == buf_.size() && buf_.endsWith(QChar(u'\t')))
            buf_.chop(1);
        // The recorded position refers to this row's text and must not match a later buffer of the
        // same length.
        cellTabAt_ = -1;
        endParagraph();
        // A \par after the row ends a paragraph again, even if the file gives no \pard first.
        st().para.inTable = false;
        return;
    case Kw::Cell:
    case Kw::NestCell:
        if (dest != Dest::Text)
            return;
        // Cells are separated by tabs; the one after the last cell of the
        // row is taken back at \row.
        flushHigh();
        // putRaw() passes by the hidden check in put(), so the cells keep their columns even if
        // the cell mark is hidden. It may flush the buffer first, so the position has to be taken
        // afterwards.
        putRaw(u'\t');
        cellTabAt_ = buf_.size();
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

void Reader::symbol(uchar c) {
    star_ = false;
    switch (c) {
    case '*':
        star_ = true;
        return;
    case '\\':
    case '{':
    case '}':
        // Goes through the font's table like any other byte, so an escaped brace in a symbol font
        // gives that font's character.
        byte(c);
        return;
    case '~':
        put(0x00A0);
        return;
    case '_':
        put(0x2011);
        return;
    case '\r':
    case '\n':
        // A backslash before a line break means \par in RTF; a bare line break in the file is no
        // text and is dropped in byte().
        if (st().dest == Dest::Text)
            endParagraph();
        return;
    default:
        return; // \- optional hyphen, \: index subentry, \| formula
    }
}

void Reader::unicode(int n) {
    // \uN is a signed 16-bit value; a few writers put larger code points
    // straight in, which we take when they are valid.
    uint cp;
    if (n < 0)
        cp = n >= -32768 ? uint(n + 65536) : 0xFFFD;
    else
        cp = uint(n) <= 0x10FFFF ? uint(n) : 0xFFFD;
    // Set even when the character itself goes nowhere, as in hidden text; its fallback must be
    // dropped all the same.
    ucSkip_ = st().uc;
    if (cp > 0xFFFF) {
        put(QChar::highSurrogate(cp));
        put(QChar::lowSurrogate(cp));
    } else {
        put(char16_t(cp));
    }
}

// Chooses the byte table for the current font. The page comes from the font entry if it has one,
// else from the document; a symbol font uses its own table whatever the page.
void Reader::updateTable() {
    const int font = st().ch.font >= 0 ? st().ch.font : deff_;
    if (font == tableFont_ && table_)
        return;
    tableFont_ = font;
    int cp = ansiCodePage_;
    bool symbol = false;
    const auto it = fonts_.constFind(font);
    if (it != fonts_.cend()) {
        symbol = it->symbol;
        if (it->codePage > 0)
            cp = it->codePage;
    }
    tableCodePage_ = cp;
    table_ = symbol ? symbolTable() : byteTable(cp);
    // Half a character read under one table can't be completed under another.
    leadByte_ = -1;
}

void Reader::byte(uchar b) {
    const Dest d = st().dest;
    if (d == Dest::FontTable) {
        if (fontEntry_ < 0)
            return;
        const Font& f = fonts_[fontEntry_];
        const ByteTable t =
            f.symbol ? symbolTable() : byteTable(f.codePage > 0 ? f.codePage : ansiCodePage_);
        if (b == ';')
            finishFontName();
        else if (b >= 0x20)
            fontName_ += QChar(t[b]);
        return;
    }
    if (d == Dest::ColorTable) {
        if (b == ';') {
            // An entry without components is stored as an invalid colour so that the numbering
            // holds: "{\colortbl;\red255;}" gives an empty entry 0 and red as 1. formatFor()
            // leaves the document's colour for empty ones.
            colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            tablesChanged();
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    }
    if (d != Dest::Text && d != Dest::Marker)
        return;
    if (b == '\t') {
        put(u'\t');
        return;
    }
    // Line breaks and other raw control bytes only lay out the file and are not part of its text.
    if (b < 0x20)
        return;
    // Has to come before the lead byte test, as a change of font discards a waiting lead byte.
    updateTable();
    if (leadByte_ >= 0) {
        leadByte_ = -1;
        put(0xFFFD); // a double-byte character we have no table for
        return;
    }
    // The lead byte is kept between calls, because its partner may come in another token, one
    // written as \'hh and the other as a plain character.
    if (b >= 0x80 && isDoubleByte(tableCodePage_) && isLeadByte(tableCodePage_, b)) {
        leadByte_ = b;
        return;
    }
    put(table_[b]);
}

void Reader::textBytes(QByteArrayView bytes) {
    const Dest d = st().dest;
    if (d != Dest::Text || st().ch.hidden) {
        // Tables, markers and hidden text take the byte-by-byte path.
        for (char c : bytes)
            byte(uchar(c));
        return;
    }
    updateTable();
    // The fast path below neither pairs bytes nor looks at high_, so a waiting half has to be
    // settled through byte() first.
    if (isDoubleByte(tableCodePage_) || leadByte_ >= 0 || high_) {
        for (char c : bytes)
            byte(uchar(c));
        return;
    }
    // The common case, a run of text in a single-byte code page.
    prepareOutput();
    const ByteTable t = table_;
    const uchar* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* e = p + bytes.size();
    for (; p < e; ++p) {
        const uchar b = *p;
        if (b >= 0x20)
            buf_.append(QChar(t[b]));
        else if (b == '\t')
            buf_.append(QChar(u'\t'));
    }
}

// Everything that must happen before a character joins the buffer.
void Reader::prepareOutput() {
    // Comes first: the held-back break has to be in the document before the new text, and the old
    // block gets its format while the cursor is still in it.
    if (pendingPar_)
        confirmParagraph();
    if (formatDirty_) {
        formatDirty_ = false;
        // After "{\b0 a}" in plain text the properties are the same again, so the run goes on.
        // When they differ, the old text must be flushed before bufFormat_ is replaced, or it
        // would take the new look.
        if (!(st().ch == bufProps_) || !haveBufFormat_) {
            flush();
            bufProps_ = st().ch;
            bufFormat_ = formatFor(bufProps_);
            haveBufFormat_ = true;
        }
    }
}

// Sends one decoded character to where the group's text goes, and keeps surrogates whole: a pair
// reaches the buffer together, and a lone half becomes U+FFFD. Callers that add to the document
// through putRaw() must first settle a waiting half with flushHigh().
void Reader::put(char16_t c) {
    const Dest d = st().dest;
    if (d == Dest::Marker) {
        markerText_ += QChar(c);
        return;
    }
    if (d == Dest::FontTable) {
        if (fontEntry_ >= 0) {
            if (c == u';')
                finishFontName();
            else
                fontName_ += QChar(c);
        }
        return;
    }
    if (d != Dest::Text || st().ch.hidden)
        return;
    // The document holds plain paragraphs of text: no control characters,
    // no separators inside a paragraph, no object or frame placeholders.
    if (c < 0x20 && c != u'\t')
        return;
    if (c == 0x2028 || c == 0x2029) {
        endParagraph();
        return;
    }
    if (c == 0xFFFC || (c >= 0xFDD0 && c <= 0xFDEF))
        c = 0xFFFD;
    if (QChar::isHighSurrogate(c)) {
        // Two high halves in a row: the first can have no partner any more, and the new one waits.
        if (high_)
            putRaw(0xFFFD);
        high_ = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
        if (high_) {
            const char16_t h = high_;
            high_ = 0;
            prepareOutput();
            buf_.append(QChar(h));
            buf_.append(QChar(c));
        } else {
            putRaw(0xFFFD);
        }
        return;
    }
    if (high_) {
        // Cleared before the replacement is written, so that the same half is not reported twice.
        high_ = 0;
        putRaw(0xFFFD);
    }
    putRaw(c);
}

void Reader::putRaw(char16_t c) {
    prepareOutput();
    buf_.append(QChar(c));
}

void Reader::flushHigh() {
    if (high_) {
        high_ = 0;
        putRaw(0xFFFD);
    }
}

void Reader::flush() {
    if (buf_.isEmpty())
        return;
    // insertText() leaves the cursor behind the text, where the next run or block break belongs.
    cur_.insertText(buf_, bufFormat_);
    buf_.clear();
}

// Cached by properties, as documents return to the same few formats again and again.
// tablesChanged() has to empty the cache whenever a font or colour changes.
QTextCharFormat Reader::formatFor(const CharProps& c) {
    const auto it = formats_.constFind(c);
    if (it != formats_.cend())
        return *it;
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    // The division is in floating point to keep half sizes: \fs21 gives 10.5 pt.
    f.setFontPointSize(c.halfPoints / 2.0);
    const auto font = fonts_.constFind(c.font >= 0 ? c.font : deff_);
    if (font != fonts_.cend() && !font->name.isEmpty()) {
        f.setFontFamilies({font->name});
    }
    // A number past the end of the table, or an empty entry, leaves the foreground unset instead
    // of failing.
    if (c.fg >= 0 && size_t(c.fg) < colors_.size() && colors_[size_t(c.fg)].isValid())
        f.setForeground(colors_[size_t(c.fg)]);
    if (c.bg > 0 && size_t(c.bg) < colors_.size() && colors_[size_t(c.bg)].isValid())
        f.setBackground(colors_[size_t(c.bg)]);
    formats_.insert(c, f);
    return f;
}

void Reader::finishFontName() {
    if (fontEntry_ >= 0) {
        Font& f = fonts_[fontEntry_];
        if (f.name.isEmpty())
            f.name = fontName_.trimmed();
    }
    fontName_.clear();
    fontEntry_ = -1;
    fontEntryDepth_ = -1;
    tablesChanged();
}

// Formats made so far may name fonts or colours that have just changed.
void Reader::tablesChanged() {
    formats_.clear();
    // Text already in the buffer keeps the format it was collected under; the next character
    // flushes it and asks for a new one.
    haveBufFormat_ = false;
    tableFont_ = -2;
    formatDirty_ = true;
}

// Decides the list from the best source there is: the \ls definition, then the \pn style, then the
// written-out marker. Style 0 in the result means no list. It reads the marker state, so it has to
// run before endParagraph() clears that.
ListChoice Reader::chooseList(const ParaProps& p) const {
    ListChoice c;
    c.level = p.ilvl;
    if (p.ls > 0) {
        int nfc = -1;
        const auto ov = overrides_.constFind(p.ls);
        if (ov != overrides_.cend()) {
            for (const ListDef& d : listDefs_) {
                if (d.id == *ov) {
                    // A level deeper than the definition takes the last one defined: \ilvl3 with
                    // two levels uses entry 1.
                    if (!d.nfc.empty())
                        nfc = d.nfc[std::min<size_t>(size_t(p.ilvl), d.nfc.size() - 1)];
                    break;
                }
            }
        }
        if (nfc >= 0) {
            c.style = nfcStyle(nfc);
            // Bit 40 marks \ls lists and bit 41 the others, so the two kinds can't collide.
            // \ls3\ilvl1 gives 3 << 4 | 1 = 49 below that bit; the largest int, shifted by four,
            // still stays under bit 35.
            c.key = (qint64(1) << 40) | (qint64(p.ls) << 4) | p.ilvl;
            c.byOverride = true;
            return c;
        }
    }
    if (p.pnStyle) {
        c.style = p.pnStyle;
    } else if (markerSeen_ || p.ls > 0) {
        const QString m = markerText_.trimmed();
        // A marker group without text is no list. With an \ls number whose definition was not
        // found, the paragraph still becomes a bullet.
        if (m.isEmpty() && p.ls <= 0)
            return c;
        bool digit = false;
        for (QChar ch : m)
            digit = digit || ch.isDigit();
        // "2." has a digit and gives a numbered list; "a)" or a bullet sign has none and gives a
        // disc.
        c.style = digit ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
    // Qt's list styles are negative, so the sign is turned before shifting; a disc, -1, at level 0
    // gives 16 below the kind bit.
    c.key = (qint64(2) << 40) | (qint64(-c.style) << 4) | p.ilvl;
    return c;
}

// Records the end of a paragraph without inserting the break. An end that is still waiting is
// confirmed first, so "\par\par" does keep the empty paragraph between the two.
void Reader::endParagraph() {
    flushHigh();
    if (pendingPar_)
        confirmParagraph();
    flush();
    pendingPar_ = true;
    // Copied now because a \pard or a closing brace may change the properties before the break is
    // confirmed.
    pendingProps_ = st().para;
    pendingList_ = chooseList(pendingProps_);
    cellTabAt_ = -1;
    markerSeen_ = false;
    markerText_.clear();
}

void Reader::confirmParagraph() {
    // Cleared at the start, so that output made from here on can't confirm the same paragraph
    // again.
    pendingPar_ = false;
    flush();
    applyParagraph(pendingProps_, pendingList_);
    // The format is given explicitly, because insertBlock() without one would copy the finished
    // paragraph's format, its list included, to the next.
    cur_.insertBlock(hostBlockFormat_);
    insertedBlock_ = true;
}

// Formats the block the cursor is in and puts it into its list. The cursor must still stand in the
// finished paragraph.
void Reader::applyParagraph(const ParaProps& p, const ListChoice& list) {
    QTextBlockFormat f;
    switch (p.align) {
    case AlignL:
        f.setAlignment(Qt::AlignLeft);
        break;
    case AlignC:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case AlignR:
        f.setAlignment(Qt::AlignRight);
        break;
    case AlignJ:
        f.setAlignment(Qt::AlignJustify);
        break;
    }
    f.setLeftMargin(units::twipsToMargin(p.li));
    f.setRightMargin(units::twipsToMargin(p.ri));
    f.setTextIndent(units::twipsToMargin(p.fi));
    // Replaces the whole block format, which also holds the list membership, so it must come
    // before the block joins a list below.
    cur_.setBlockFormat(f);
    if (list.style == 0 || list.style == QTextListFormat::ListStyleUndefined) {
        // An ordinary paragraph breaks the chain: the next list item without \ls starts a new
        // list, numbered from the beginning.
        lastList_ = nullptr;
        return;
    }
    QTextList* l = nullptr;
    if (list.byOverride)
        l = lists_.value(list.key);
    else if (lastList_ && lastListKey_ == list.key)
        l = lastList_;
    if (l && l->count() >= limits::kMaxListItems)
        l = nullptr; // a long list goes on as a new one
    if (l) {
        l->add(cur_.block());
    } else {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::Style(list.style));
        // Qt counts list indents from 1, RTF levels from 0.
        lf.setIndent(list.level + 1);
        l = cur_.createList(lf);
        if (list.byOverride)
            lists_.insert(list.key, l); // replaces a full one
    }
    lastList_ = l;
    lastListKey_ = list.key;
}

// Writes out what is still buffered, then settles the last paragraph. No block is inserted here,
// so the cursor ends right behind the text.
void Reader::finish() {
    flushHigh();
    flush();
    // The last paragraph takes its own formatting only when the block holds
    // nothing but what we read; text we were inserted into keeps its own.
    const bool ours = (startedAtBlockStart_ || insertedBlock_) && cur_.atBlockEnd();
    if (pendingPar_) {
        pendingPar_ = false; // the document's last \par ends the last paragraph
        if (ours)
            applyParagraph(pendingProps_, pendingList_);
    } else if (ours && stack_.size() >= 2) {
        // Text without a closing \par takes the properties in force at the end: "{\rtf1\qc a}"
        // becomes a centred paragraph.
        applyParagraph(st().para, chooseList(st().para));
    }
}

} // namespace

bool looksLikeRtf(QByteArrayView data) {
    qsizetype i = 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // For empty or all-blank input the slice is empty and the answer is false.
    return data.sliced(i).startsWith("{\\rtf");
}

bool looksLikeRtf(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() &&
           (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    return text.sliced(i).startsWith(u"{\\rtf");
}

ReadResult read(QByteArrayView data, QTextCursor& cursor) {
    // Both checks come before the first edit, which is what leaves the document and the selection
    // untouched on an error.
    if (cursor.isNull())
        return {false, QStringLiteral("No document to read RTF into")};
    if (!looksLikeRtf(data))
        return {false, QStringLiteral("The data is not RTF: it does not start with {\\rtf")};
    // Removing the selection and inserting the text form one undo step. Every path from here must
    // reach endEditBlock().
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    // Made after the selection is gone, so that run() records the block the text really goes into.
    Reader reader(cursor);
    reader.run(data);
    cursor.endEditBlock();
    return {};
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
