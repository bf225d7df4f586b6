#include "highlight/spans.h"

#include <array>
#include <string>
#include <vector>

namespace highlight {

QList<Span> htmlTagSpans(QStringView text) {
    QList<Span> spans;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        // From the next "<" through the first ">" after it; a "<" inside the
        // tag starts nothing of its own.
        const qsizetype open = text.indexOf(u'<', p);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        if (!spans.isEmpty() && spans.last().end() == open)
            spans.last().length = close + 1 - spans.last().start;
        else
            spans.append({open, close + 1 - open});
        p = close + 1;
    }
    return spans;
}

const QStringList& vbKeywords() {
    static const QStringList list =
        QStringLiteral("New RaiseEvent AddressOf Type Compare Alias Lib Call Do Preserve Redim "
                       "Erase Global Byte "
                       "Base On Error Resume GoTo Until Open Input Output Random Binary Access "
                       "Read Write Put Close "
                       "Stop Set Is Nothing Property Let Get ElseIf Null And Or If Then Sub "
                       "Declare Function Option "
                       "Dim As End Loop Private Public While Not Wend Next Explicit LBound UBound "
                       "Const Static True "
                       "False String Boolean Integer Long Single Currency Select Case With Else "
                       "ByVal For Mod Xor "
                       "Imp To Module")
            .split(u' ');
    return list;
}

namespace {

// Lower case one UTF-16 unit at a time, so that positions in the copy are
// positions in the text.
QString lowerPerChar(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            o[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        else
            o[i] = QChar(c).toLower();
    }
    return out;
}

// A keyword match is taken when a blank stands before it (the start of the
// text counts as one) or a CR, blank, comma, "(" or the end follows it.
inline bool accepted(QStringView text, qsizetype at, qsizetype len) {
    if (at == 0 || text[at - 1] == u' ')
        return true;
    const qsizetype after = at + len;
    if (after >= text.size())
        return true;
    const char16_t c = text[after].unicode();
    return c == u'\r' || c == u' ' || c == u',' || c == u'(';
}

// Comments: from an apostrophe that does not follow a double quote to the
// CR LF that ends its line, or to the end of the text.
QList<Span> commentSpans(QStringView text) {
    QList<Span> spans;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        const qsizetype a = text.indexOf(u'\'', p);
        if (a < 0)
            break;
        if (a > 0 && text[a - 1] == u'"') {
            p = a + 1;
            continue;
        }
        qsizetype e = text.indexOf(QLatin1String("\r\n"), a);
        if (e < 0)
            e = n;
        if (e > a) {
            if (!spans.isEmpty() && spans.last().end() == a)
                spans.last().length = e - spans.last().start;
            else
                spans.append({a, e - a});
        }
        // Later apostrophes of the same line colour the same rest of it.
        p = e;
    }
    return spans;
}

} // namespace

VbColouring vbColouring(QStringView text) {
    const QStringList& words = vbKeywords();
    const qsizetype n = text.size();
    const QString lower = lowerPerChar(text);

    // Keywords by their lower-case first letter.
    struct Keyword {
        std::u16string lower;
        int index;
    };
    std::array<std::vector<Keyword>, 26> byLetter;
    for (int k = 0; k < words.size(); ++k) {
        const QString lw = words[k].toLower();
        byLetter[lw[0].unicode() - u'a'].push_back({lw.toStdU16String(), k});
    }
    const char16_t* l = reinterpret_cast<const char16_t*>(lower.constData());

    // Accepted matches, per keyword in text order, and their union.
    std::vector<std::vector<qsizetype>> matches(words.size());
    QList<Span> navy;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = l[i];
        if (c < u'a' || c > u'z')
            continue;
        for (const Keyword& kw : byLetter[c - u'a']) {
            const qsizetype len = qsizetype(kw.lower.size());
            if (i + len > n || l[i + 1] != kw.lower[1])
                continue;
            qsizetype m = 2;
            while (m < len && l[i + m] == kw.lower[m])
                ++m;
            if (m < len || !accepted(text, i, len))
                continue;
            matches[kw.index].push_back(i);
            if (!navy.isEmpty() && navy.last().end() >= i) {
                if (i + len > navy.last().end())
                    navy.last().length = i + len - navy.last().start;
            } else {
                navy.append({i, len});
            }
        }
    }

    // The case of the list, keyword by keyword in list order, so that a later
    // keyword overwrites an earlier one where they overlap.
    VbColouring out;
    out.text = text.toString();
    QChar* t = out.text.data();
    for (int k = 0; k < words.size(); ++k) {
        const QChar* w = words[k].constData();
        const qsizetype len = words[k].size();
        for (qsizetype at : matches[k])
            std::copy(w, w + len, t + at);
    }

    // Comments green over everything, keywords navy where no comment is.
    const QList<Span> green = commentSpans(text);
    out.runs.reserve(navy.size() + green.size());
    qsizetype i = 0, j = 0, lastGreenEnd = 0, cs = 0, ce = 0;
    bool has = false; // a navy piece [cs, ce) waiting to be written
    for (;;) {
        if (!has && i < navy.size()) {
            cs = qMax(navy[i].start, lastGreenEnd);
            ce = navy[i].end();
            ++i;
            has = cs < ce;
            continue;
        }
        if (j < green.size() && (!has || green[j].start <= cs)) {
            out.runs.append({green[j].start, green[j].length, kCommentColour});
            lastGreenEnd = green[j].end();
            ++j;
            if (has) {
                cs = qMax(cs, lastGreenEnd);
                has = cs < ce;
            }
            continue;
        }
        if (!has)
            break;
        const qsizetype stop = j < green.size() ? qMin(ce, green[j].start) : ce;
        out.runs.append({cs, stop - cs, kKeywordColour});
        cs = stop;
        has = stop < ce;
    }
    return out;
}

} // namespace highlight
