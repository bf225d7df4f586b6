#include "text/detect.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace cyrillic {
namespace {

#include "text/russian_pairs.inc"

// Extra costs, in eighths of a bit, tuned on texts other than those the
// letter table was built from.
constexpr unsigned char kCostForeignLetter = 120; // Ukrainian, Serbian... letters
constexpr unsigned char kCostOdd = 160;           // box drawing, controls, signs
constexpr int kCostCaseBreak = 48;                // a word's case against its grain
// A word in capitals straight after a word that ended in a small letter
// (only spaces and commas between), and a word in small letters after a
// full stop: either is normal now and then, often only in a wrong reading.
constexpr int kCostCapitalInSentence = 16;
constexpr int kCostSmallAfterStop = 16;
// Such a capital Я that is a word alone: the pronoun is written small
// within a sentence.
constexpr int kCostLoneCapital = 32;
constexpr unsigned char kLetterYa = 32;
// A sign against the side of a word it never touches: a dash or a
// closing quote straight before a letter, an opening quote straight after.
constexpr int kCostGlued = 48;

// Windows-1251 gives way only to a reading this much cheaper, and cheaper
// by this share (a quarter) of what it costs where they differ.
constexpr qint64 kMargin = 32;
constexpr qint64 kShare = 4;
// A reading that costs more than this per byte of 0x80 or more is no
// Russian text at all.
constexpr qint64 kMostPerHighByte = 100;
// Nor is one with fewer letters than this: a sign or two among ASCII, a
// Windows-1251 «» or №, reads as a short Russian word in some code page.
constexpr qsizetype kFewestLetters = 6;

struct Symbol {
    unsigned char letter = 0; // 0: a word boundary; 1..32: а..я
    bool upper = false;
    bool opens = true;       // may stand straight before a letter
    bool closes = true;      // may stand straight after a letter
    bool quote = false;      // a quote mark, which touches a word
    bool sign = false;       // a sign within a sentence, which leaves it as it was
    unsigned char extra = 0; // a cost of its own
};

// The signs beyond ASCII that Russian texts hold, each with a cost for
// its rarity beside a letter, and the side of a word it may touch. Those
// of Windows-1251 are Mac Cyrillic's capitals, so their costs weigh the
// two against each other: a text that reads as signs glued to small
// letters (a low quote or a dash straight before a word) is Mac Cyrillic.
struct Sign {
    char16_t ch;
    unsigned char cost;
    bool opens, closes;
    bool quote = false;
};
constexpr Sign kSigns[] = {
    {0x00A0, 64, true, true},         // no-break space
    {0x2013, 40, false, false},       // en dash
    {0x2014, 40, false, false},       // em dash
    {0x2026, 48, false, true},        // ellipsis
    {0x00AB, 48, true, false, true},  // «
    {0x00BB, 48, false, true, true},  // »
    {0x201E, 80, true, false, true},  // „
    {0x201C, 64, false, true, true},  // “ (opens English quotes, not Russian)
    {0x201D, 64, false, true, true},  // ”
    {0x2018, 64, false, true, true},  // ‘
    {0x2019, 64, false, true, true},  // ’
    {0x2116, 64, false, false},       // №
    {0x20AC, 64, false, false},       // €
    {0x201A, 80, false, false, true}, // ‚
    {0x00A7, 80, false, false},       // §
    {0x00B0, 80, false, false},       // °
    {0x00B1, 80, false, false},       // ±
    {0x00A9, 80, false, false},       // ©
    {0x00AE, 80, false, false},       // ®
    {0x2122, 80, false, false},       // ™
    {0x2022, 80, false, false},       // •
    {0x00B7, 80, false, false},       // ·
    {0x00AD, 80, false, false},       // soft hyphen
    {0x2010, 80, false, false},       // hyphen
    {0x2011, 80, false, false},       // no-break hyphen
};
// Ё, ё score as Е, е, and cost the more for being rarer than them.
constexpr unsigned char kCostYo = 40;

Symbol symbolOf(char16_t u) {
    Symbol s;
    if (u < 0x80)
        return s;
    if (u == 0x0401 || u == 0x0451) { // Ё, ё count as Е, е
        s.letter = 6;
        s.upper = u == 0x0401;
        s.extra = kCostYo;
        return s;
    }
    if (u >= 0x0410 && u <= 0x044F) {
        const int i = u - 0x0410;
        s.letter = static_cast<unsigned char>(i % 32 + 1);
        s.upper = i < 32;
        return s;
    }
    for (const Sign& sign : kSigns)
        if (sign.ch == u) {
            s.extra = sign.cost;
            s.opens = sign.opens;
            s.closes = sign.closes;
            s.quote = sign.quote;
            // A dash, a no-break space, the euro: the sentence goes on.
            s.sign = u == 0x00A0 || u == 0x2013 || u == 0x2014 || u == 0x20AC;
            return s;
        }
    s.extra = u >= 0x0400 && u <= 0x04FF ? kCostForeignLetter : kCostOdd;
    s.opens = s.closes = false;
    return s;
}

struct Tables {
    std::array<std::array<Symbol, 256>, kCodepages.size()> symbol{};
    // The byte reads as the same symbol in the code page as in Windows-1251;
    // and whether any byte of 0x80 or more does.
    std::array<std::array<bool, 256>, kCodepages.size()> asWindows{};
    std::array<bool, kCodepages.size()> sharesWithWindows{};
    Tables() {
        for (size_t k = 0; k < kCodepages.size(); ++k)
            for (int b = 0; b < 256; ++b)
                symbol[k][b] =
                    symbolOf(toUnicode(kCodepages[k], static_cast<unsigned char>(b)).unicode());
        for (size_t k = 0; k < kCodepages.size(); ++k)
            for (int b = 0; b < 256; ++b) {
                const Symbol& x = symbol[k][b];
                const Symbol& w = symbol[0][b];
                asWindows[k][b] = x.letter == w.letter && x.upper == w.upper &&
                                  x.extra == w.extra && x.opens == w.opens &&
                                  x.closes == w.closes && x.quote == w.quote && x.sign == w.sign;
                sharesWithWindows[k] = sharesWithWindows[k] || (b >= 0x80 && asWindows[k][b]);
            }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

void add(Scores& total, const Scores& part) {
    for (size_t k = 0; k < total.cost.size(); ++k) {
        total.cost[k] += part.cost[k];
        total.letters[k] += part.letters[k];
        total.differing[k] += part.differing[k];
        total.differingWindows[k] += part.differingWindows[k];
    }
    total.highBytes += part.highBytes;
}

// Each window of the sample is this long; a file of up to three of them
// is judged whole.
constexpr qsizetype kWindow = 8 * 1024;

// Where a reading stands in its sentence, for the capitals' costs.
enum class Place : unsigned char { Free, MidSentence, AfterStop };

struct Reading {
    const Symbol* prev;
    Place place = Place::Free;
    int capitals = 0;               // capitals in a row just before, in this word
    bool capitalInSentence = false; // this word so far: one such capital
    bool loneQuote = false;         // just after a quote mark that followed a space
};

constexpr size_t kCount = kCodepages.size();
const Symbol kAscii;

// Scores bytes fed to it piece by piece as if they came in one piece.
class Scorer {
public:
    Scorer() {
        for (Reading& each : r_)
            each.prev = &kAscii;
    }
    void feed(QByteArrayView bytes);
    const Scores& scores() const { return s_; }

private:
    Scores s_;
    std::array<Reading, kCount> r_;
    unsigned char last_ = 0;
    bool afterSpace_ = true;
};

void Scorer::feed(QByteArrayView bytes) {
    const Tables& t = tables();
    std::array<qint64, kCount> c{};
    QVarLengthArray<size_t, kCount> sharing;
    for (size_t k = 1; k < kCount; ++k)
        if (t.sharesWithWindows[k])
            sharing.append(k);
    // Worked on in locals, which the compiler keeps out of memory.
    Scores s = s_;
    std::array<Reading, kCount> r = r_;
    unsigned char last = last_;
    bool afterSpace = afterSpace_;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            // A boundary in every code page: it ends the words.
            const bool keeps =
                b == ' ' || b == ',' || b == ';' || b == '\t' || b == '\n' || b == '\r';
            const bool space = b == ' ' || b == '\t' || b == '\n' || b == '\r';
            afterSpace = space;
            if (last < 0x80) {
                // Between two ASCII bytes only the place in the sentence
                // can change, and only to none.
                if (!keeps)
                    for (Reading& each : r)
                        each.place = Place::Free;
                continue;
            }
            const bool stop = b == '.' || b == '!' || b == '?';
            // A sign of ASCII that follows a word, not one that starts one.
            const bool mark = stop || b == ',' || b == ';' || b == ':' || b == '*' || b == ')' ||
                              b == ']' || b == '/';
            for (size_t k = 0; k < kCount; ++k) {
                Reading& each = r[k];
                const Symbol& before = *each.prev;
                // A dash or an opening quote right before a comma, a stop...
                const bool glued = mark && !before.letter && !before.closes;
                // A quote mark with a space on either side.
                const bool lone = each.loneQuote && space;
                c[k] = kPairCost[before.letter][0] +
                       (each.capitalInSentence ? kCostLoneCapital : 0) +
                       (glued || lone ? kCostGlued : 0);
                each.capitalInSentence = false;
                each.loneQuote = false;
                if (stop)
                    each.place = before.letter ? Place::AfterStop : Place::Free;
                else if (!keeps)
                    each.place = Place::Free;
                each.prev = &kAscii;
                each.capitals = 0;
            }
        } else {
            ++s.highBytes;
            const bool wasAfterSpace = afterSpace;
            afterSpace = false;
            // The rules in arithmetic rather than branches: which way each
            // goes depends on the text, and a wrong guess costs more than
            // working out every rule.
            for (size_t k = 0; k < kCount; ++k) {
                const Symbol& sym = t.symbol[k][b];
                Reading& each = r[k];
                const Symbol& before = *each.prev;
                const bool letter = sym.letter != 0;
                const bool inWord = letter && before.letter != 0;
                const bool starts = letter && before.letter == 0;
                const bool mid = each.place == Place::MidSentence;
                const bool afterStop = each.place == Place::AfterStop;
                // A capital after a small letter, or a small letter after
                // two capitals ("ВСр").
                const bool caseBreak = sym.upper ? !before.upper : each.capitals >= 2;
                const bool capitalInSentence = starts && mid && sym.upper;
                c[k] = sym.extra + kPairCost[before.letter][sym.letter] +
                       (inWord && caseBreak) * kCostCaseBreak +
                       (starts && !before.opens) * kCostGlued +
                       capitalInSentence * kCostCapitalInSentence +
                       (starts && afterStop && !sym.upper) * kCostSmallAfterStop +
                       (!letter && before.letter && !sym.closes) * kCostGlued +
                       (!letter && each.capitalInSentence) * kCostLoneCapital;
                each.capitalInSentence = capitalInSentence && sym.letter == kLetterYa;
                each.place = letter     ? (sym.upper ? Place::Free : Place::MidSentence)
                             : sym.sign ? each.place
                                        : Place::Free;
                each.capitals = letter && sym.upper ? each.capitals + 1 : 0;
                each.loneQuote = sym.quote && wasAfterSpace;
                s.letters[k] += letter;
                each.prev = &sym;
            }
        }
        for (size_t k = 0; k < kCount; ++k)
            s.cost[k] += c[k];
        for (const size_t k : sharing) {
            const bool differs = !t.asWindows[k][b] || !t.asWindows[k][last];
            s.differing[k] += differs * c[k];
            s.differingWindows[k] += differs * c[0];
        }
        last = b;
    }
    // Where no byte reads alike, the two differ wherever anything costs.
    for (size_t k = 0; k < kCount; ++k)
        if (!t.sharesWithWindows[k]) {
            s.differing[k] = s.cost[k];
            s.differingWindows[k] = s.cost[0];
        }
    s_ = s;
    r_ = r;
    last_ = last;
    afterSpace_ = afterSpace;
}

} // namespace

qsizetype firstHighByte(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return i;
    return n;
}

Scores score(QByteArrayView bytes) {
    Scorer scorer;
    scorer.feed(bytes);
    return scorer.scores();
}

Codepage choose(const Scores& s) {
    if (s.highBytes == 0)
        return Codepage::Windows1251;
    size_t best = 0;
    for (size_t k = 1; k < s.cost.size(); ++k)
        if (s.cost[k] < s.cost[best])
            best = k;
    // Clearly better: by a margin, and by a share of what Windows-1251
    // costs where the two read differently (Mac Cyrillic reads most small
    // letters alike, and only the rest tells them apart).
    const qint64 gain = s.cost[0] - s.cost[best];
    if (best == 0 || gain <= kMargin || gain * kShare < s.differingWindows[best])
        return Codepage::Windows1251;
    if (s.cost[best] > kMostPerHighByte * s.highBytes || s.letters[best] < kFewestLetters)
        return Codepage::Windows1251;
    return kCodepages[best];
}

namespace {

// Scores this far apart decide however the rest of the sample reads: so
// much Russian has been seen that the scoring stops there.
constexpr qint64 kSettled = 2048;
constexpr qsizetype kPiece = 2048;

// A reading that so far gives the same text as Windows-1251 (Mac Cyrillic
// in small letters but я) takes no part: the two cannot drift apart.
bool settled(const Scores& s) {
    qint64 lowest = s.cost[0], second = std::numeric_limits<qint64>::max();
    for (size_t k = 1; k < kCount; ++k) {
        if (s.differing[k] == 0 && s.differingWindows[k] == 0)
            continue;
        const qint64 c = s.cost[k];
        if (c < lowest) {
            second = lowest;
            lowest = c;
        } else if (c < second) {
            second = c;
        }
    }
    return second - lowest >= kSettled;
}

Scores plus(Scores a, const Scores& b) {
    add(a, b);
    return a;
}

} // namespace

Codepage detectCodepage(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    QList<QByteArrayView> windows;
    if (n <= 3 * kWindow) {
        windows << bytes;
    } else {
        for (const qsizetype at : {qsizetype(0), (n - kWindow) / 2, n - kWindow})
            windows << bytes.sliced(at, kWindow);
    }
    Scores total;
    const auto run = [&](QByteArrayView window) {
        Scorer scorer;
        for (qsizetype at = 0; at < window.size(); at += kPiece) {
            scorer.feed(window.sliced(at, qMin(kPiece, window.size() - at)));
            if (settled(plus(total, scorer.scores())))
                break;
        }
        add(total, scorer.scores());
    };
    for (const QByteArrayView window : windows) {
        run(window);
        if (settled(total))
            break;
    }
    if (total.highBytes == 0) {
        const qsizetype high = firstHighByte(bytes);
        if (high < n)
            run(bytes.sliced(high, qMin(kWindow, n - high)));
    }
    return choose(total);
}

} // namespace cyrillic
