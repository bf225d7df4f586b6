// The RTF reader: the tokenizer's tokens go through an explicit stack of
// group states, one handler per destination, and what they mean for the
// document goes to the builder. Nothing here recurses, so the depth of
// nesting costs memory (bounded by limits::kMaxDepth), never the C++ stack.
// This file holds the token loop, groups, characters and tables; the control
// words are in readerwords.cpp.
#include "rtf/reader.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace rtf {
namespace detail {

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
            braceSeen();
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
            braceSeen();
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

// A brace ends a \uN's fallback and any \* before it.
void Reader::braceSeen() {
    ucSkip_ = 0;
    trailOwed_ = false;
    star_ = false;
}

void Reader::openGroup() {
    // The destination is inherited; a new group starts a new font-table
    // entry or a new list part within it.
    stack_.push_back(stack_.back());
}

void Reader::closeGroup() {
    if (stack_.size() <= 1)
        return; // a stray brace after the document
    if (stack_.size() == 2) {
        // The document group ends: what follows is not part of the document.
        if (st().dest == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
            finishFontName();
        done_ = true;
        return;
    }
    leaveGroup();
    stack_.pop_back();
    formatChanged();
}

// What ends with the current group, before its state is popped: the font
// entry it holds, the footnote it is.
void Reader::leaveGroup() {
    if (st().dest == Dest::FontTable && int(stack_.size()) == fontEntryDepth_)
        finishFontName();
    if (int(stack_.size()) == noteDepth_) {
        if (noteStart_)
            noteNumber();
        lastNoteProps_ = st();
        noteDepth_ = 0;
    }
}

// Drops the current group with everything in it. The group's own state is
// popped at once; its closing brace is then only counted.
void Reader::skipGroup() {
    if (stack_.size() <= 2)
        return; // never skip the document group itself
    leaveGroup();
    stack_.pop_back();
    skipDepth_ = 1;
    formatChanged();
}

void Reader::setCodePage(int codePage) {
    ansiCodePage_ = codePage;
    textDecoderReady_ = false;
    nameDecoderReady_ = false;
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

} // namespace detail

namespace {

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
    detail::Reader reader(cursor);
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
