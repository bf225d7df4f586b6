#include "rtf/builder.h"

#include "rtf/rtf.h"
#include "rtf/units.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace rtf::detail {
namespace {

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

} // namespace

size_t qHash(const CharProps& c, size_t seed) {
    return qHashMulti(seed, c.font, c.halfPoints, c.fg, c.bg,
                      int(c.bold) | int(c.italic) << 1 | int(c.underline) << 2 |
                          int(c.strike) << 3 | int(c.hidden) << 4 | int(c.vAlign) << 5);
}

Builder::Builder(QTextCursor& cursor, const DocTables& tables)
    : cur_(cursor), tables_(tables), startedAtBlockStart_(cursor.atBlockStart()),
      hostBlockFormat_(cursor.blockFormat()),
      joinable_(!hostBlockFormat_.hasProperty(QTextFormat::ObjectIndex)) {}

// ---------------------------------------------------------------- characters

// Everything that must happen before a character joins the run.
void Builder::prepareOutput(const CharProps& ch) {
    if (pendingPar_)
        confirmParagraph();
    if (formatDirty_) {
        formatDirty_ = false;
        if (!(ch == bufProps_) || !haveBufFormat_) {
            flush();
            bufProps_ = ch;
            bufFormat_ = formatFor(bufProps_);
            haveBufFormat_ = true;
        }
    }
}

void Builder::put(char16_t c, const Props& p) {
    // The document holds plain paragraphs of text: no control characters,
    // no separators inside a paragraph, no object or frame placeholders.
    if (c < 0x20 && c != u'\t')
        return;
    if (c == 0x2028 || c == 0x2029) {
        endParagraph(p);
        return;
    }
    if (c == 0xFFFC || (c >= 0xFDD0 && c <= 0xFDEF))
        c = 0xFFFD;
    if (QChar::isHighSurrogate(c)) {
        if (high_)
            putRaw(0xFFFD, p.ch);
        high_ = c;
        return;
    }
    if (QChar::isLowSurrogate(c)) {
        if (high_) {
            const char16_t h = high_;
            high_ = 0;
            prepareOutput(p.ch);
            buf_.append(QChar(h));
            buf_.append(QChar(c));
        } else {
            putRaw(0xFFFD, p.ch);
        }
        return;
    }
    flushHigh(p.ch);
    putRaw(c, p.ch);
}

void Builder::putControl(char16_t c, const Props& p) {
    flushHigh(p.ch);
    putRaw(c, p.ch);
}

void Builder::putBytes(QByteArrayView bytes, ByteTable table, const Props& p) {
    prepareOutput(p.ch);
    const uchar* b = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* e = b + bytes.size();
    for (; b < e; ++b) {
        if (*b >= 0x20)
            buf_.append(QChar(table[*b]));
        else if (*b == '\t')
            buf_.append(QChar(u'\t'));
    }
}

void Builder::putRaw(char16_t c, const CharProps& ch) {
    prepareOutput(ch);
    buf_.append(QChar(c));
}

// A high surrogate that no low one followed.
void Builder::flushHigh(const CharProps& ch) {
    if (high_) {
        high_ = 0;
        putRaw(0xFFFD, ch);
    }
}

void Builder::flush() {
    if (buf_.isEmpty())
        return;
    cur_.insertText(buf_, bufFormat_);
    buf_.clear();
    paraStart_ = 0;
    pendingInBuf_ = false;
    if (runHasBreaks_) {
        // Each separator gave its block the format of the block before it;
        // the last block is the host's until its paragraph ends.
        runHasBreaks_ = false;
        cur_.setBlockFormat(hostBlockFormat_);
    }
}

QTextCharFormat Builder::formatFor(const CharProps& c) {
    const auto it = formats_.constFind(c);
    if (it != formats_.cend())
        return *it;
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    f.setFontPointSize(c.halfPoints / 2.0);
    if (c.vAlign != VNormal)
        f.setVerticalAlignment(c.vAlign == VSuper ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
    const auto font = tables_.fonts.constFind(c.font >= 0 ? c.font : tables_.deff);
    if (font != tables_.fonts.cend() && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    const std::vector<QColor>& colors = tables_.colors;
    if (c.fg >= 0 && size_t(c.fg) < colors.size() && colors[size_t(c.fg)].isValid())
        f.setForeground(colors[size_t(c.fg)]);
    if (c.bg > 0 && size_t(c.bg) < colors.size() && colors[size_t(c.bg)].isValid())
        f.setBackground(colors[size_t(c.bg)]);
    formats_.insert(c, f);
    return f;
}

void Builder::tablesChanged() {
    formats_.clear();
    haveBufFormat_ = false;
    formatDirty_ = true;
}

void Builder::startMarker() {
    markerSeen_ = true;
    markerText_.clear();
}

void Builder::putMarker(char16_t c) {
    markerText_ += QChar(c);
}

// ---------------------------------------------------------------- paragraphs

void Builder::endParagraph(const Props& p) {
    flushHigh(p.ch);
    if (pendingPar_)
        confirmParagraph();
    // A paragraph whose text ends in buf_ may join the run gathered there
    // once the next one starts.
    pendingInBuf_ = joinable_ && buf_.size() > paraStart_;
    if (!pendingInBuf_)
        flush();
    pendingPar_ = true;
    pendingProps_ = p.para;
    pendingList_ = chooseList(pendingProps_);
    cellTabAt_ = -1;
    markerSeen_ = false;
    markerText_.clear();
}

void Builder::breakParagraph(const Props& p) {
    if (!pendingPar_)
        endParagraph(p);
}

// Cells are separated by tabs; the one after the last cell of the row is
// taken back at the row's end.
void Builder::cell(const Props& p) {
    flushHigh(p.ch);
    putRaw(u'\t', p.ch);
    cellTabAt_ = buf_.size() - paraStart_;
}

void Builder::row(const Props& p) {
    if (cellTabAt_ >= 0 && cellTabAt_ == buf_.size() - paraStart_ && buf_.endsWith(QChar(u'\t')))
        buf_.chop(1);
    cellTabAt_ = -1;
    endParagraph(p);
}

namespace {

// Whether two paragraphs get the same block format from applyParagraph().
bool sameBlock(const ParaProps& a, const ParaProps& b) {
    return a.align == b.align && a.li == b.li && a.ri == b.ri && a.fi == b.fi;
}

} // namespace

void Builder::confirmParagraph() {
    pendingPar_ = false;
    const bool plain =
        pendingList_.style == 0 || pendingList_.style == QTextListFormat::ListStyleUndefined;
    if (pendingInBuf_ && plain) {
        // The paragraph's end becomes a separator in buf_; the run's first
        // block takes the format that the separators copy. buf_ holds no
        // other character Qt breaks a block at: the reader never passes one.
        pendingInBuf_ = false;
        if (runHasBreaks_ && !sameBlock(runProps_, pendingProps_))
            flush();
        if (!runHasBreaks_) {
            applyParagraph(pendingProps_, pendingList_);
            runProps_ = pendingProps_;
        }
        buf_.append(QChar(QChar::ParagraphSeparator));
        paraStart_ = buf_.size();
        runHasBreaks_ = true;
        insertedBlock_ = true;
        return;
    }
    flush();
    applyParagraph(pendingProps_, pendingList_);
    cur_.insertBlock(hostBlockFormat_);
    insertedBlock_ = true;
}

void Builder::applyParagraph(const ParaProps& p, const ListChoice& list) {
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
    cur_.setBlockFormat(f);
    if (list.style == 0 || list.style == QTextListFormat::ListStyleUndefined) {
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
        lf.setIndent(list.level + 1);
        l = cur_.createList(lf);
        if (list.byOverride)
            lists_.insert(list.key, l); // replaces a full one
    }
    lastList_ = l;
    lastListKey_ = list.key;
}

// ---------------------------------------------------------------- lists

ListChoice Builder::chooseList(const ParaProps& p) const {
    ListChoice c;
    c.level = p.ilvl;
    if (p.ls > 0) {
        int nfc = -1;
        const auto ov = tables_.overrides.constFind(p.ls);
        if (ov != tables_.overrides.cend()) {
            for (const ListDef& d : tables_.lists) {
                if (d.id == *ov) {
                    if (!d.nfc.empty())
                        nfc = d.nfc[std::min<size_t>(size_t(p.ilvl), d.nfc.size() - 1)];
                    break;
                }
            }
        }
        if (nfc >= 0) {
            c.style = nfcStyle(nfc);
            c.key = (qint64(1) << 40) | (qint64(p.ls) << 4) | p.ilvl;
            c.byOverride = true;
            return c;
        }
    }
    if (p.pnStyle) {
        c.style = p.pnStyle;
    } else if (markerSeen_ || p.ls > 0) {
        const QString m = markerText_.trimmed();
        if (m.isEmpty() && p.ls <= 0)
            return c;
        bool digit = false;
        for (QChar ch : m)
            digit = digit || ch.isDigit();
        c.style = digit ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
    c.key = (qint64(2) << 40) | (qint64(-c.style) << 4) | p.ilvl;
    return c;
}

// ---------------------------------------------------------------- the end

void Builder::finish(const Props& p, bool inDocument) {
    flushHigh(p.ch);
    flush();
    // The last paragraph takes its own formatting only when the block holds
    // nothing but what we read; text we were inserted into keeps its own.
    const bool ours = (startedAtBlockStart_ || insertedBlock_) && cur_.atBlockEnd();
    if (pendingPar_) {
        pendingPar_ = false; // the document's last \par ends the last paragraph
        if (ours)
            applyParagraph(pendingProps_, pendingList_);
    } else if (ours && inDocument) {
        applyParagraph(p.para, chooseList(p.para));
    }
}

void Builder::appendNotes(const QTextDocument& notes) {
    // A short line, as under the text of a printed page; it holds only
    // characters that every code page we save in has.
    // It takes the font of the text before it, which a save then writes.
    static const QString kLine = QStringLiteral("__________");
    QTextCharFormat line = cur_.charFormat();
    line.clearProperty(QTextFormat::TextVerticalAlignment);
    cur_.insertBlock(QTextBlockFormat(), line);
    cur_.insertText(kLine, line);
    for (QTextBlock b = notes.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        f.clearProperty(QTextFormat::ObjectIndex); // lists stay in the notes' own document
        cur_.insertBlock(f, QTextCharFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            cur_.insertText(it.fragment().text(), it.fragment().charFormat());
    }
}

} // namespace rtf::detail
