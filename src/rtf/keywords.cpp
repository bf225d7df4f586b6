/*
 * Maps RTF control words to the codes that the reader switches on, and tells which of those codes
 * open a destination. A single hash table, built on first use and constant afterwards, holds the
 * whole vocabulary; lookup() searches it by exact spelling, and isDestination() then works on the
 * code alone. Several spellings may share one code, so whatever sets them apart is lost from here
 * on. A word for content that is to be dropped is listed too, under Kw::SkipDest, which keeps it
 * distinct from a word that is simply not in the table.
 */
#include "rtf/keywords.h"

#include <string_view>
#include <unordered_map>

namespace rtf::detail {
namespace {

// The keys are views, not copies, so each word added must outlive the table. String literals do; a
// view into a temporary string would dangle.
const std::unordered_map<std::string_view, KwInfo>& keywords() {
    // A function-local static is initialized once, on the first call, and the language makes that
    // safe when several threads arrive together. Later calls only read it.
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t;
        // emplace() keeps the entry that is already there, so if a word were added twice the first
        // code would win and the second be dropped without notice. Words added without a character
        // carry 0 in KwInfo::ch.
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
        // Both spellings give the same code, so a level that carries both reaches the reader as
        // two LevelNfc words.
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
        // The underline variants collapse into one code because CharProps::underline is a plain
        // bool: dotted, double or wavy lines could not be told apart later anyway.
        for (auto w : {"ul", "uld", "uldb", "ulw", "ulwave", "uldash", "uldashd", "uldashdd",
                       "ulth", "ulthd", "ulhwave", "ulldash", "ulthdash", "ulthdashd", "ulthdashdd",
                       "ulthldash", "ululdbwave"})
            add(w, Kw::Ul);
        add("ulnone", Kw::UlNone);
        add("strike", Kw::Strike);
        add("striked", Kw::Strike);
        add("super", Kw::Super);
        add("sub", Kw::Sub);
        add("nosupersub", Kw::NoSuperSub);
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
        // These words need no code of their own: the character travels in KwInfo::ch, so looking
        // up "emdash" gives Kw::Char with 0x2014. The field is one UTF-16 unit, so a character
        // above 0xFFFF would not fit.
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
        // A field's result has a code of its own, while its instruction, "fldinst", is among the
        // skipped groups below.
        add("fldrslt", Kw::FldRslt);
        add("footnote", Kw::Footnote);
        // The reader numbers footnotes with its own counter, so writing something for this word as
        // well would number a note twice.
        add("chftn", Kw::Chftn);
        add("nesttableprops", Kw::NestTableProps);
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
                       "nonesttables", // the text of nested tables again, for readers without them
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

} // namespace

// The match is on the whole word and on case: "b" finds Kw::B, while "B" or "bx" comes back as
// Kw::Unknown with a zero character.
KwInfo lookup(QByteArrayView word) {
    const auto& kws = keywords();
    // The view is built from pointer and length, since the bytes of a word need not end in a zero.
    // Nothing is copied for the search.
    const auto it = kws.find(std::string_view(word.data(), size_t(word.size())));
    return it == kws.end() ? KwInfo{} : it->second;
}

// A destination added to the table needs a case here as well, or its group is skipped when the
// file writes it after \*.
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
    case Kw::Footnote:
    case Kw::NestTableProps:
        return true;
    // Kw::SkipDest and Kw::Unknown both end here, so after \* a listed unwanted group and an
    // unfamiliar one get the same answer. Words that only occur inside a table, such as
    // Kw::ListLevel, are not destinations either.
    default:
        return false;
    }
}

} // namespace rtf::detail
