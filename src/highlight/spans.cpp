#include "highlight/spans.h"

#include <array>
#include <future>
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

// Comments that start in [from, to): from an apostrophe that does not
// follow a double quote to the CR LF that ends its line, or to the end of
// the text.
QList<Span> commentSpans(QStringView text, qsizetype from, qsizetype to) {
    QList<Span> spans;
    const qsizetype n = text.size();
    qsizetype p = from;
    while (p < to) {
        const qsizetype a = text.indexOf(u'\'', p);
        if (a < 0 || a >= to)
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

// The runs of the lines in [from, to), which starts a line and ends one
// (after its CR LF) or the text; the keywords accepted there are written in
// the list's case into `out`, a copy of the text. Nothing that decides a
// run reaches across a line break, so the lines of a text can be worked
// out apart and their runs put one after the other.
QList<ColourRun> colourLines(QStringView text, qsizetype from, qsizetype to, QChar* out) {
    const QStringList& words = vbKeywords();
    // The lines in lower case; lower[i - from] is text[i]. A match never
    // reads past `to`, as one that would must hold the LF just before it.
    const QString lowerCopy = lowerPerChar(text.sliced(from, to - from));
    const char16_t* lower = reinterpret_cast<const char16_t*>(lowerCopy.constData());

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

    // Accepted matches, per keyword in text order, and their union.
    std::vector<std::vector<qsizetype>> matches(words.size());
    QList<Span> navy;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t* l = lower + (i - from);
        const char16_t c = l[0];
        if (c < u'a' || c > u'z')
            continue;
        for (const Keyword& kw : byLetter[c - u'a']) {
            const qsizetype len = qsizetype(kw.lower.size());
            if (i + len > to || l[1] != kw.lower[1])
                continue;
            qsizetype m = 2;
            while (m < len && l[m] == kw.lower[m])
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
    for (int k = 0; k < words.size(); ++k) {
        const QChar* w = words[k].constData();
        const qsizetype len = words[k].size();
        for (qsizetype at : matches[k])
            std::copy(w, w + len, out + at);
    }

    // Comments green over everything, keywords navy where no comment is.
    const QList<Span> green = commentSpans(text, from, to);
    QList<ColourRun> runs;
    runs.reserve(navy.size() + green.size());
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
            runs.append({green[j].start, green[j].length, kCommentColour});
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
        runs.append({cs, stop - cs, kKeywordColour});
        cs = stop;
        has = stop < ce;
    }
    return runs;
}

} // namespace

VbColouring vbColouring(QStringView text) {
    return vbColouring(text, 1);
}

VbColouring vbColouring(QStringView text, int parts) {
    const qsizetype n = text.size();
    // Cut at line starts near equal shares of the text.
    std::vector<qsizetype> cuts{0};
    for (int k = 1; k < parts; ++k) {
        const qsizetype crlf =
            text.indexOf(QLatin1String("\r\n"), qMax(cuts.back(), n * k / parts));
        if (crlf < 0)
            break;
        cuts.push_back(crlf + 2);
    }
    cuts.push_back(n);
    VbColouring out;
    out.text = text.toString();
    QChar* t = out.text.data(); // detached once, before the parts write into it
    std::vector<std::future<QList<ColourRun>>> later;
    for (size_t k = 1; k + 1 < cuts.size(); ++k)
        later.push_back(std::async(std::launch::async, colourLines, text, cuts[k], cuts[k + 1], t));
    out.runs = colourLines(text, cuts[0], cuts[1], t);
    for (auto& f : later)
        out.runs.append(f.get());
    return out;
}

} // namespace highlight
