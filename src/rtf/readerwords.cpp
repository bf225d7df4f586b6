// The RTF reader's control words and symbols, by the destination they stand
// in; each family of the document's words has a function of its own.
#include "rtf/reader.h"

#include <QTextListFormat>

#include <algorithm>

namespace rtf::detail {

using codepages::charsetCodePage;

// ---------------------------------------------------------------- control words

void Reader::word(const Token& t) {
    // The \* mark holds for one word only, so it is taken and cleared before any return below.
    // Left set, it would make the next word look starred and could skip a group that should be
    // read.
    const bool star = star_;
    star_ = false;
    const KwInfo info = lookup(t.word);
    if (star && !isDestination(info.kw)) {
        skipGroup(); // \* before anything but a destination we read
        return;
    }
    // The same word means different things by destination: \f starts an entry in the font table
    // but picks a font in the text. The colour, list, override and \pn handlers take every word
    // they are given, so a stray \b there never reaches the text format.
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
        // The name gathered so far belongs to the entry before, so it is finished while fontEntry_
        // still holds that entry's number.
        finishFontName();
        fontEntry_ = param;
        fontEntryDepth_ = int(stack_.size());
        // A font number met a second time starts again from a default Font, with nothing left of
        // its first entry.
        tables_.fonts[param] = Font{};
        nameDecoderReady_ = false;
        return true;
    case Kw::Fcharset:
        if (fontEntry_ >= 0) {
            Font& f = tables_.fonts[fontEntry_];
            f.symbol = param == 2;
            // Both orders give the same result: in \fcharset204\cpg1252 the \cpg overwrites the
            // charset's page, and in \cpg1252\fcharset204 the page is already set and the charset
            // leaves it alone.
            if (f.codePage == 0) // an explicit \cpg wins over the charset
                f.codePage = charsetCodePage(param);
            nameDecoderReady_ = false;
        }
        return true;
    case Kw::Cpg:
        if (fontEntry_ >= 0 && param > 0) {
            tables_.fonts[fontEntry_].codePage = param;
            // The name's decoder was set for the old code page, so it has to be set again before
            // more bytes of the name are decoded.
            nameDecoderReady_ = false;
        }
        return true;
    case Kw::U:
    case Kw::Uc:
    case Kw::Char:
        return false;
    default:
        // Other words are dropped but their group is read on; only a starred word or a skip
        // destination takes the rest of its group with it.
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return true;
    }
}

// The words only gather the parts of the current entry. colorSet_ is raised even by \red0, which
// keeps an explicit black apart from an entry that names no colour at all.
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

// Each word fills in the newest list or level, so the order in the file does the nesting:
// \list\listlevel\levelnfc0\listlevel\levelnfc23\listid7 gives one list with formats 0 and 23 and
// id 7. A word that comes before any list or level it could belong to is ignored.
void Reader::listTableWord(Kw kw, int param, bool star) {
    std::vector<ListDef>& lists = tables_.lists;
    switch (kw) {
    case Kw::List:
        lists.push_back(ListDef{});
        return;
    case Kw::ListLevel:
        // A list holds at most nine levels, which matches the range 0 to 8 that paragraphWord()
        // allows for \ilvl.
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

// \listid and \ls may come in either order, and the second of the two stores the pair. With
// \listid5\ls2 the first word finds overrideLs_ still 0 and only remembers 5; the second then maps
// 2 to 5. \listoverride zeroes both, or a new entry would pair up with half of the one before.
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
    // The owner is kept as an index, since a pointer would not survive the stack's growth; it is
    // checked against the present stack before use.
    if (pnOwner_ < 0 || pnOwner_ >= int(stack_.size()))
        return;
    // The style goes to the paragraph properties of the group around \pn, because those of the \pn
    // group itself are gone when it closes.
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
        // Qt's list styles are negative numbers, so 0 stands for no style at all.
        style = 0;
        return;
    default:
        if (star || kw == Kw::SkipDest)
            skipGroup();
        return;
    }
}

// Words of the document's text, of markers, and of the header outside its
// tables: the most frequent families first.
void Reader::textWord(const KwInfo& info, const Token& t, bool star) {
    const int param = t.param;
    // A toggle without a number switches on: \b and \b1 set bold, \b0 clears it.
    const bool on = !t.hasParam || param != 0;
    // The first family that knows the word ends the search. A word that even headerWord() does not
    // know has no effect, so its result is not looked at.
    if (characterWord(info.kw, param, on) || paragraphWord(info.kw, param, on) ||
        flowWord(info, param) || destinationWord(info.kw, star))
        return;
    headerWord(info.kw, param);
}

// Character formatting: each word changes the format text is put in.
bool Reader::characterWord(Kw kw, int param, bool on) {
    CharProps& ch = st().ch;
    switch (kw) {
    case Kw::Plain:
        ch = CharProps{};
        break;
    case Kw::B:
        ch.bold = on;
        break;
    case Kw::I:
        ch.italic = on;
        break;
    case Kw::Ul:
        ch.underline = on;
        break;
    case Kw::UlNone:
        ch.underline = false;
        break;
    case Kw::Strike:
        ch.strike = on;
        break;
    case Kw::Super:
        // Superscript and subscript share one field, so each replaces the other, and \super0 or
        // \sub0 ends whichever is in force.
        ch.vAlign = on ? VSuper : VNormal;
        break;
    case Kw::Sub:
        ch.vAlign = on ? VSub : VNormal;
        break;
    case Kw::NoSuperSub:
        ch.vAlign = VNormal;
        break;
    case Kw::V:
        ch.hidden = on;
        break;
    case Kw::F:
        ch.font = param;
        break;
    case Kw::Fs:
        // Sizes are in half points. Zero or less gives 24, that is 12 pt, and \fs9999 is cut to
        // 3276.
        ch.halfPoints = param > 0 ? std::min(param, limits::kMaxHalfPoints) : 24;
        break;
    case Kw::Cf:
        ch.fg = std::max(param, 0);
        break;
    case Kw::Cb:
        ch.bg = std::max(param, 0);
        break;
    default:
        return false;
    }
    // Only words handled above get here; the default case has returned already, so the builder is
    // not told of a change that did not happen.
    formatChanged();
    return true;
}

// Paragraph formatting, taken when the paragraph ends.
bool Reader::paragraphWord(Kw kw, int param, bool on) {
    ParaProps& para = st().para;
    switch (kw) {
    case Kw::Pard:
        // List number, level, old-style list style and table flag all live in ParaProps, so \pard
        // ends a list or a table cell's paragraph as well as resetting indents and alignment.
        para = ParaProps{};
        return true;
    case Kw::Ql:
        para.align = AlignL;
        return true;
    case Kw::Qc:
        para.align = AlignC;
        return true;
    case Kw::Qr:
        para.align = AlignR;
        return true;
    case Kw::Qj:
        para.align = AlignJ;
        return true;
    case Kw::Li:
        // Negative values are kept, since a hanging indent needs them: \fi-360 stays -360, while
        // \li99999 becomes 31680.
        para.li = clampTwips(param);
        return true;
    case Kw::Ri:
        para.ri = clampTwips(param);
        return true;
    case Kw::Fi:
        para.fi = clampTwips(param);
        return true;
    case Kw::Intbl:
        para.inTable = on;
        return true;
    case Kw::Ls:
        para.ls = param;
        return true;
    case Kw::Ilvl:
        para.ilvl = std::clamp(param, 0, 8);
        return true;
    default:
        return false;
    }
}

// Breaks, table cells and characters written as words.
bool Reader::flowWord(const KwInfo& info, int param) {
    State& s = st();
    // Breaks, rows and cells act only in document text and are swallowed elsewhere. Characters
    // further down go to put() and unicode() whatever the destination.
    const bool text = s.dest == Dest::Text;
    switch (info.kw) {
    case Kw::Par:
    case Kw::Line:
        if (!text)
            return true;
        if (s.para.inTable) {
            // A paragraph inside a table cell: the row stays one paragraph.
            put(u' ');
            return true;
        }
        out().endParagraph(s);
        return true;
    case Kw::Row:
        if (!text)
            return true;
        out().row(s);
        // Cleared only after row() has seen the state. If it stayed set, a \par after the table
        // with no \pard before it would be turned into a space as if it stood in a cell.
        s.para.inTable = false;
        return true;
    case Kw::Cell:
    case Kw::NestCell:
        if (text)
            out().cell(s);
        return true;
    case Kw::Tab:
        put(u'\t');
        return true;
    case Kw::Char:
        put(info.ch);
        return true;
    case Kw::U:
        unicode(param);
        return true;
    case Kw::Uc:
        s.uc = std::clamp(param, 0, limits::kMaxUnicodeSkip);
        return true;
    default:
        return false;
    }
}

// Words that open a destination, or skip the group they stand in.
bool Reader::destinationWord(Kw kw, bool star) {
    State& s = st();
    const Dest dest = s.dest;
    // At the document group's own level a table word would change that group's destination, and
    // the rest of the document would be read as a table; there it is ignored.
    const bool nested = stack_.size() > 2; // inside the document group
    switch (kw) {
    case Kw::Unknown:
        if (star)
            skipGroup();
        return true;
    case Kw::SkipDest:
        skipGroup();
        return true;
    case Kw::FontTbl:
        if (nested) {
            s.dest = Dest::FontTable;
            // Until the first \f there is no entry, and \fcharset and \cpg check for that.
            fontEntry_ = -1;
        }
        return true;
    case Kw::ColorTbl:
        if (nested) {
            s.dest = Dest::ColorTable;
            // A second colour table replaces the first, so its indexes count from 0 again.
            tables_.colors.clear();
            colorSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return true;
    case Kw::ListTable:
        if (nested)
            s.dest = Dest::ListTable;
        return true;
    case Kw::ListOverrideTable:
        if (nested)
            s.dest = Dest::OverrideTable;
        return true;
    case Kw::Pn:
        if (nested) {
            s.dest = Dest::Pn;
            // The group just below the top of the stack: with four states open, \pn stands at
            // index 3 and formats index 2.
            pnOwner_ = int(stack_.size()) - 2;
        }
        return true;
    case Kw::Marker:
        // A marker is read only where it interrupts document text; one in any other destination is
        // skipped whole.
        if (nested && dest == Dest::Text) {
            s.dest = Dest::Marker;
            out().startMarker();
        } else {
            skipGroup();
        }
        return true;
    case Kw::Upr:
        s.uprDest = dest;
        s.dest = Dest::Upr;
        return true;
    case Kw::Ud:
        if (dest == Dest::Upr)
            s.dest = s.uprDest;
        return true;
    case Kw::FldRslt:
        return true; // the field's result is ordinary text
    case Kw::NestTableProps:
        return true; // what text it holds belongs to the nested cells
    case Kw::Footnote:
        // A note within a note, in hidden text or outside the document's text is dropped with its
        // whole group.
        if (dest != Dest::Text || s.note || s.ch.hidden || !nested)
            skipGroup();
        else
            startFootnote();
        return true;
    case Kw::Chftn:
        // The reader writes the note's number itself, so the automatic mark adds no text.
        return true;
    default:
        return false;
    }
}

// The header's code page and default font.
bool Reader::headerWord(Kw kw, int param) {
    switch (kw) {
    case Kw::Ansi:
        setCodePage(1252);
        return true;
    case Kw::Mac:
        setCodePage(10000);
        return true;
    case Kw::Pc:
        setCodePage(437);
        return true;
    case Kw::Pca:
        setCodePage(850);
        return true;
    case Kw::Ansicpg:
        // \ansi\ansicpg1251 sets 1252 first and then 1251; \ansicpg0 changes nothing.
        if (param > 0)
            setCodePage(param);
        return true;
    case Kw::Deff:
        tables_.deff = param;
        tablesChanged();
        return true;
    default:
        return false;
    }
}

void Reader::symbol(uchar c, bool atGroupStart) {
    // Any symbol between \* and a word cancels the mark.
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
        // A backslash before a raw line end counts as \par in document text and as nothing
        // elsewhere.
        if (st().dest == Dest::Text)
            out().endParagraph(st());
        return;
    default:
        return; // \- optional hyphen, \: index subentry, \| formula
    }
}

} // namespace rtf::detail
