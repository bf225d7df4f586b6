#include "text/detect.h"

#include <algorithm>
#include <cstring>

namespace cyrillic {
namespace {

#include "text/russian_pairs.inc"

// Extra costs, in eighths of a bit, tuned on texts other than those the
// letter table was built from.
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
// Such a capital Я that is a word alone ("что Я и"): the pronoun is
// written small within a sentence.
constexpr int kCostLoneCapital = 32;
constexpr unsigned char kLetterYa = 32;
// A sign against the side of a word it never touches: a dash or a
// closing quote straight before a letter, an opening quote straight after.
constexpr int kCostGlued = 48;

// Windows-1251 gives way only to a reading this much cheaper.
constexpr qint64 kMargin = 32;
// A reading that costs more than this per byte of 0x80 or more is no
// Russian text at all.
constexpr qint64 kMostPerHighByte = 100;

struct Symbol {
    unsigned char letter = 0; // 0: a word boundary; 1..32: а..я
    bool upper = false;
    bool opens = true;       // may stand straight before a letter
    bool closes = true;      // may stand straight after a letter
    unsigned char extra = 0; // a cost of its own
};

// The signs beyond ASCII that Russian prose holds, with about the cost
// of their rarity beside a letter (a dash stands for one letter in 160, a
// quote mark « for one in 1,200), and the side of a word each may touch.
struct Sign {
    char16_t ch;
    unsigned char cost;
    bool opens, closes;
};
constexpr Sign kSigns[] = {
    {0x00A0, 56, true, true},    // no-break space
    {0x2013, 56, false, false},  // en dash
    {0x2014, 56, false, false},  // em dash
    {0x2026, 72, false, true},   // ellipsis
    {0x00AB, 80, true, false},   // «
    {0x00BB, 80, false, true},   // »
    {0x201E, 104, true, false},  // „
    {0x201C, 104, true, true},   // “
    {0x201D, 104, false, true},  // ”
    {0x2019, 104, false, true},  // ’
    {0x2116, 104, false, false}, // №
    {0x00A7, 104, false, false}, // §
    {0x00B0, 104, false, false}, // °
    {0x2018, 120, true, true},   // ‘
    {0x201A, 120, true, false},  // ‚
    {0x2022, 120, false, false}, // •
    {0x00B7, 120, false, false}, // ·
    {0x00AD, 120, false, false}, // soft hyphen
    {0x2010, 120, false, false}, // hyphen
    {0x2011, 120, false, false}, // no-break hyphen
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
            return s;
        }
    s.extra = u >= 0x0400 && u <= 0x04FF ? kCostForeignLetter : kCostOdd;
    s.opens = s.closes = false;
    return s;
}

struct Tables {
    std::array<std::array<Symbol, 256>, kCodepages.size()> symbol{};
    Tables() {
        for (size_t k = 0; k < kCodepages.size(); ++k)
            for (int b = 0; b < 256; ++b)
                symbol[k][b] =
                    symbolOf(toUnicode(kCodepages[k], static_cast<unsigned char>(b)).unicode());
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The first byte of 0x80 or more from `from` on, eight bytes at a time;
// the size when there is none.
qsizetype firstHighByte(QByteArrayView bytes, qsizetype from) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = from;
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

void add(Scores& total, const Scores& part) {
    for (size_t k = 0; k < total.cost.size(); ++k)
        total.cost[k] += part.cost[k];
    total.highBytes += part.highBytes;
}

// Each window of the sample is this long; a file of up to three of them
// is judged whole.
constexpr qsizetype kWindow = 16 * 1024;

} // namespace

namespace {

// Where a reading stands in its sentence, for the capitals' costs.
enum class Place : unsigned char { Free, MidSentence, AfterStop };

struct Reading {
    const Symbol* prev;
    Place place = Place::Free;
    int capitals = 0;               // capitals in a row just before, in this word
    bool capitalInSentence = false; // this word so far: one such capital
};

} // namespace

Scores score(QByteArrayView bytes) {
    const Tables& t = tables();
    Scores s;
    constexpr size_t kCount = kCodepages.size();
    static const Symbol kAscii;
    std::array<Reading, kCount> r;
    for (Reading& each : r)
        each.prev = &kAscii;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            // A boundary in every code page: it ends the words.
            const bool keeps =
                b == ' ' || b == ',' || b == ';' || b == '\t' || b == '\n' || b == '\r';
            const bool stop = b == '.' || b == '!' || b == '?';
            const bool mark = stop || b == ',' || b == ';' || b == ':';
            for (Reading& each : r) {
                const Symbol& before = *each.prev;
                // A dash or an opening quote right before a comma or a stop.
                const bool glued = mark && !before.letter && !before.closes;
                s.cost[size_t(&each - r.data())] +=
                    kPairCost[before.letter][0] + (each.capitalInSentence ? kCostLoneCapital : 0) +
                    (glued ? kCostGlued : 0);
                each.capitalInSentence = false;
                if (stop)
                    each.place = before.letter ? Place::AfterStop : Place::Free;
                else if (!keeps)
                    each.place = Place::Free;
                each.prev = &kAscii;
                each.capitals = 0;
            }
            continue;
        }
        ++s.highBytes;
        for (size_t k = 0; k < kCount; ++k) {
            const Symbol& sym = t.symbol[k][b];
            Reading& each = r[k];
            const Symbol& before = *each.prev;
            qint64 c = sym.extra + kPairCost[before.letter][sym.letter];
            if (sym.letter) {
                if (before.letter) {
                    // A capital after a small letter, or a small letter
                    // after two capitals ("ВСр").
                    if (sym.upper ? !before.upper : each.capitals >= 2)
                        c += kCostCaseBreak;
                    each.capitalInSentence = false;
                } else {
                    if (!before.opens)
                        c += kCostGlued;
                    if (each.place == Place::MidSentence && sym.upper) {
                        c += kCostCapitalInSentence;
                        each.capitalInSentence = sym.letter == kLetterYa;
                    } else if (each.place == Place::AfterStop && !sym.upper) {
                        c += kCostSmallAfterStop;
                    }
                }
                each.place = sym.upper ? Place::Free : Place::MidSentence;
                each.capitals = sym.upper ? each.capitals + 1 : 0;
            } else {
                if (before.letter && !sym.closes)
                    c += kCostGlued;
                if (each.capitalInSentence)
                    c += kCostLoneCapital;
                each.capitalInSentence = false;
                each.place = Place::Free;
                each.capitals = 0;
            }
            s.cost[k] += c;
            each.prev = &sym;
        }
    }
    return s;
}

Codepage choose(const Scores& s) {
    if (s.highBytes == 0)
        return Codepage::Windows1251;
    size_t best = 0;
    for (size_t k = 1; k < s.cost.size(); ++k)
        if (s.cost[k] < s.cost[best])
            best = k;
    if (best == 0 || s.cost[0] - s.cost[best] <= kMargin)
        return Codepage::Windows1251;
    if (s.cost[best] > kMostPerHighByte * s.highBytes)
        return Codepage::Windows1251;
    return kCodepages[best];
}

Codepage detectCodepage(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    Scores s;
    if (n <= 3 * kWindow) {
        s = score(bytes);
    } else {
        for (const qsizetype at : {qsizetype(0), (n - kWindow) / 2, n - kWindow})
            add(s, score(bytes.sliced(at, kWindow)));
    }
    if (s.highBytes == 0) {
        const qsizetype high = firstHighByte(bytes, 0);
        if (high < n)
            s = score(bytes.sliced(high, qMin(kWindow, n - high)));
    }
    return choose(s);
}

} // namespace cyrillic
