#include "editing/sortlines.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QMutex>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A line as a piece of the text it was cut from: no copy per line. A line
// cut at a paragraph separator reads as ending with a carriage return (as
// the break reads as CR LF), which the text does not hold: `cr`.
struct Span {
    qsizetype start;
    qsizetype size;
    bool cr = false;
};

std::vector<Span> cutLines(QStringView text) {
    std::vector<Span> lines;
    lines.reserve(size_t(text.count(u'\n')) + 1);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(u'\n', from);
        if (at < 0)
            break;
        lines.push_back({from, at - from});
        from = at + 1;
    }
    lines.push_back({from, text.size() - from});
    return lines;
}

// The lines of a text whose breaks are paragraph separators: as cutLines
// cuts the same text with each separator read as CR LF.
std::vector<Span> cutParagraphs(QStringView text) {
    std::vector<Span> lines;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == QChar::ParagraphSeparator || s[i] == u'\n') {
            lines.push_back({from, i - from, s[i] != u'\n'});
            from = i + 1;
        }
    }
    lines.push_back({from, n - from});
    return lines;
}

// Sorting is mostly waiting for memory: a comparison that must look into
// two lines' keys elsewhere in memory misses the cache twice. So each item
// carries 64 bits of its key in one integer, in an order that agrees with
// comparing the keys unit by unit. Items are sorted by those; each run of
// items that tie is sorted again by the next 64 bits, and so on, until the
// runs are single lines or their keys have ended.
struct Item {
    quint64 chunk;
    quint32 line;
    quint32 size; // of the key, kept here to spare a look elsewhere
};

// Keys: spans of `Unit`s (UTF-16 units or collation bytes) in one buffer.
template <typename Unit> class ChunkSort {
public:
    static constexpr qsizetype kUnits = qsizetype(sizeof(quint64) / sizeof(Unit));

    ChunkSort(const Unit* data, const std::vector<Span>& keys) : data_(data), keys_(keys) {}

    std::vector<quint32> order() const {
        std::vector<Item> items(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i)
            items[i] = {chunkOf(quint32(i), 0), quint32(i), quint32(keys_[i].size)};
        // Ties are broken by the line's place, so that equal lines keep
        // their order.
        auto byChunk = [](const Item& a, const Item& b) {
            return a.chunk != b.chunk ? a.chunk < b.chunk : a.line < b.line;
        };
        struct Run {
            size_t begin, end;
            qsizetype depth;
        };
        std::vector<Run> runs{{0, items.size(), 0}};
        while (!runs.empty()) {
            const Run r = runs.back();
            runs.pop_back();
            if (r.depth > 0)
                for (size_t i = r.begin; i < r.end; ++i)
                    items[i].chunk = chunkOf(items[i].line, r.depth);
            std::sort(items.begin() + qsizetype(r.begin), items.begin() + qsizetype(r.end),
                      byChunk);
            const qsizetype next = r.depth + kUnits;
            for (size_t i = r.begin; i < r.end;) {
                size_t j = i + 1;
                while (j < r.end && items[j].chunk == items[i].chunk)
                    ++j;
                if (j - i > 1)
                    splitTies(items, i, j, next, runs);
                i = j;
            }
        }
        std::vector<quint32> out(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            out[i] = items[i].line;
        return out;
    }

private:
    quint64 chunkOf(quint32 line, qsizetype from) const {
        const Span k = keys_[line];
        const Unit* d = data_ + k.start;
        quint64 p = 0;
        for (qsizetype i = from; i < from + kUnits; ++i)
            p = (p << (8 * sizeof(Unit))) | (i < k.size ? quint64(d[i]) : 0u);
        return p;
    }

    // Items [i, j) tie up to `next` units. Keys that end by then come
    // first, shorter before longer (they can differ only in trailing zero
    // units); the keys that go on are to be sorted by their next chunk.
    template <typename Runs>
    static void splitTies(std::vector<Item>& items, size_t i, size_t j, qsizetype next,
                          Runs& runs) {
        auto ends = [next](const Item& it) { return qsizetype(it.size) <= next; };
        std::sort(items.begin() + qsizetype(i), items.begin() + qsizetype(j),
                  [&](const Item& x, const Item& y) {
                      const bool ex = ends(x), ey = ends(y);
                      if (ex != ey)
                          return ex;
                      if (ex && x.size != y.size)
                          return x.size < y.size;
                      return x.line < y.line;
                  });
        size_t k = i;
        while (k < j && ends(items[k]))
            ++k;
        if (j - k > 1)
            runs.push_back({k, j, next});
    }

    const Unit* data_;
    const std::vector<Span>& keys_;
};

// Full case folding, as QString::toCaseFolded does it, of every UTF-16
// unit that folds to one unit by itself; 0 for a surrogate and for a unit
// that folds to more (ß to "ss"), whose lines Qt folds instead. Folding
// goes code point by code point, so a table folds a line as Qt would.
const std::vector<char16_t>& foldTable() {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        QString block(256, Qt::Uninitialized);
        for (char32_t first = 0; first < 0x10000; first += 256) {
            if (QChar::isSurrogate(first))
                continue;
            for (char32_t i = 0; i < 256; ++i)
                block[qsizetype(i)] = QChar(char16_t(first + i));
            // No unit folds to nothing, so a block that keeps its length
            // folds one to one.
            const QString folded = block.toCaseFolded();
            for (char32_t i = 0; i < 256; ++i) {
                if (folded.size() == 256) {
                    t[first + i] = folded[qsizetype(i)].unicode();
                } else {
                    const QString one = QString(QChar(char16_t(first + i))).toCaseFolded();
                    t[first + i] = one.size() == 1 ? one[0].unicode() : 0;
                }
            }
        }
        return t;
    }();
    return table;
}

// The C locale collates by code point and takes no notice of the case
// setting, so there the case-folded lines are compared instead, folded
// into one buffer through the table; a line the table cannot fold is
// folded by Qt.
std::vector<quint32> orderByFolding(QStringView text, const std::vector<Span>& lines) {
    const std::vector<char16_t>& table = foldTable();
    std::vector<char16_t> folded(size_t(text.size()));
    std::vector<Span> keys(lines.size());
    const char16_t* s = text.utf16();
    qsizetype used = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Span line = lines[i];
        if (folded.size() < size_t(used + line.size + 1))
            folded.resize(size_t(used + line.size + 1) * 2);
        char16_t* d = folded.data() + used;
        bool plain = true;
        for (qsizetype k = 0; k < line.size; ++k) {
            const char16_t c = s[line.start + k];
            const char16_t f = table[c];
            plain &= f != 0 || c == 0;
            d[k] = f;
        }
        qsizetype size = line.size;
        if (!plain) {
            const QString f = text.sliced(line.start, line.size).toString().toCaseFolded();
            if (folded.size() < size_t(used + f.size() + 1))
                folded.resize(size_t(used + f.size() + 1) * 2);
            std::copy(f.utf16(), f.utf16() + f.size(), folded.begin() + used);
            size = f.size();
        }
        if (line.cr)
            folded[size_t(used + size++)] = u'\r';
        keys[i] = {used, size};
        used += size;
    }
    // A text of few distinct units (any one language's letters, digits and
    // punctuation) sorts the same by their ranks, one byte each: a chunk
    // then holds eight of them instead of four, which halves the passes
    // over ties and the memory they read. Unit 0 keeps rank 0, the value
    // that pads a key that has ended.
    std::vector<uint8_t> rank(0x10000);
    for (qsizetype k = 0; k < used; ++k)
        rank[folded[size_t(k)]] = 1;
    int distinct = 0;
    for (size_t u = 1; u < rank.size() && distinct <= 255; ++u)
        if (rank[u])
            rank[u] = uint8_t(++distinct);
    if (distinct > 255)
        return ChunkSort<char16_t>(folded.data(), keys).order();
    rank[0] = 0;
    std::vector<uint8_t> ranked(static_cast<size_t>(used));
    for (qsizetype k = 0; k < used; ++k)
        ranked[size_t(k)] = rank[folded[size_t(k)]];
    return ChunkSort<uint8_t>(ranked.data(), keys).order();
}

using Collator = std::unique_ptr<UCollator, void (*)(UCollator*)>;

// A character that is never reordered by normalization: a line of such
// characters is already in the form ICU collates.
bool leadsClean(UChar32 c) {
    return u_getIntPropertyValue(c, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) == 0;
}

// The characters that start a contraction of the collator's locale that
// can form in a line of characters the sort keys itself (all characters of
// it clean as leadsClean says); null when ICU cannot tell. ICU takes
// milliseconds to list the contractions, so the list is kept for each
// locale once made.
const std::vector<char16_t>* contractionStarts(const UCollator* collator, const QByteArray& name) {
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<std::vector<char16_t>>> made;
    const QMutexLocker lock(&mutex);
    if (auto it = made.find(name); it != made.end())
        return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, void (*)(USet*)> contractions(uset_openEmpty(), uset_close);
    ucol_getContractionsAndExpansions(collator, contractions.get(), nullptr, true, &status);
    if (U_FAILURE(status))
        return nullptr;
    auto starts = std::make_unique<std::vector<char16_t>>();
    UChar str[64];
    for (int32_t i = 0; i < uset_getItemCount(contractions.get()); ++i) {
        UChar32 a, b;
        status = U_ZERO_ERROR;
        const int32_t len = uset_getItem(contractions.get(), i, &a, &b, str, 64, &status);
        if (len < 2 || U_FAILURE(status))
            continue;
        bool formable = true;
        for (int32_t k = 1; k < len; ++k)
            formable &= leadsClean(str[k]);
        if (formable)
            starts->push_back(str[0]);
    }
    return made.emplace(name, std::move(starts)).first->second.get();
}

// ICU's sort key of a line, written here byte for byte as ICU writes it,
// for lines whose every character maps to one plain collation element
// (one primary weight and the common secondary), or to that and a
// secondary weight of its own (ё is е and a diaeresis). What ICU does with
// such a line is little: primary weights one after another, the lead byte
// of a run of weights that share it written once; then the secondary
// weights, each run of common ones as one byte. Lines of other characters,
// or of a character that starts a contraction that could form there, are
// left to ICU. ICU spends some 250 instructions on a character, this some
// 40: most of the cost of a sort.
class FastKeys {
public:
    // `starts`: contractionStarts() of the collator.
    FastKeys(const UCollator* collator, const std::vector<char16_t>* starts)
        : collator_(collator), starts_(starts) {
        pages_.fill(&unknown_);
        UErrorCode status = U_ZERO_ERROR;
        elements_.reset(ucol_openElements(collator, nullptr, 0, &status));
        // Keys written as below: secondary weights forwards (French in
        // Canada writes them backwards), no case level.
        const bool plainLevels =
            ucol_getAttribute(collator, UCOL_FRENCH_COLLATION, &status) == UCOL_OFF &&
            ucol_getAttribute(collator, UCOL_CASE_LEVEL, &status) == UCOL_OFF &&
            ucol_getAttribute(collator, UCOL_STRENGTH, &status) == UCOL_SECONDARY &&
            ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) == UCOL_NON_IGNORABLE;
        ok_ = U_SUCCESS(status) && plainLevels && elements_ && starts_;
    }

    bool ok() const { return ok_; }

    // Room to leave at `out` for a key of n characters.
    static qsizetype room(qsizetype n) { return 9 * n + 17; }

    // Writes the key of s[0, n), without its final zero byte, and returns
    // its size; -1 when a character of the line is one for ICU.
    // With `cr`, as if the line ended with a carriage return.
    qsizetype write(const char16_t* s, qsizetype n, uint8_t* out, bool cr = false) {
        if (secondaries_.size() < size_t(3 * n + 8))
            secondaries_.resize(size_t(3 * n + 8));
        uint8_t* d = out;
        uint8_t* sec = secondaries_.data();
        uint32_t prev = 0; // the last compressible primary, as ICU keeps it
        qsizetype commons = 0;
        auto put = [&](const Weights& w) {
            const uint32_t p = w.p;
            const auto p1 = uint8_t(p >> 24);
            if (!w.compressible || p1 != prev >> 24) {
                if (prev != 0) {
                    if (p < prev) {
                        if (p1 > kMergeSeparator)
                            *d++ = kCompressionLow;
                    } else {
                        *d++ = kCompressionHigh;
                    }
                }
                *d++ = p1;
                prev = w.compressible ? p : 0;
            }
            // The bytes after the lead, three of them whatever their number:
            // the room left allows for it.
            std::memcpy(d, w.trail, 3);
            d += w.trailBytes;
            ++commons;
            if (w.secondary != 0)
                sec = appendSecondary(sec, w.secondary, commons);
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i];
            const Weights* w = &(*pages_[c >> 8])[c & 0xFF];
            if (w->state != Fast) {
                w = &weights(c);
                if (w->state != Fast)
                    return -1;
            }
            put(*w);
        }
        if (cr) {
            const Weights& w = weights(u'\r');
            if (w.state != Fast)
                return -1;
            put(w);
        }
        *d++ = kLevelSeparator;
        if (commons != 0) {
            --commons;
            for (; commons >= kCommonMaxCount; commons -= kCommonMaxCount)
                *sec++ = kCommonMiddle;
            *sec++ = uint8_t(kCommonLow + commons);
        }
        d = std::copy(secondaries_.data(), sec, d);
        return d - out;
    }

private:
    // ICU's constants for the bytes of a sort key.
    static constexpr uint8_t kLevelSeparator = 0x01, kMergeSeparator = 0x02, kCompressionLow = 0x03,
                             kCompressionHigh = 0xFF;
    static constexpr uint16_t kCommon16 = 0x0500;
    static constexpr uint8_t kCommonLow = 0x05, kCommonMiddle = 0x25, kCommonHigh = 0x45;
    static constexpr qsizetype kCommonMaxCount = 0x21;

    enum State : uint8_t { Unknown, Fast, Slow };
    struct Weights {
        State state = Unknown;
        bool compressible = false;
        uint8_t trailBytes = 0; // of the primary weight, after its lead byte
        uint8_t trail[3] = {};  // those bytes
        uint16_t secondary = 0; // of an element of its own after the first, or 0
        uint32_t p = 0;         // the primary weight's bytes, from the high end
    };
    using Page = std::array<Weights, 256>;

    // A run of common secondaries is written as one byte before the next
    // weight, telling whether that weight is below or above the common one.
    static uint8_t* appendSecondary(uint8_t* sec, uint16_t s, qsizetype& commons) {
        if (commons != 0) {
            --commons;
            for (; commons >= kCommonMaxCount; commons -= kCommonMaxCount)
                *sec++ = kCommonMiddle;
            *sec++ = s < kCommon16 ? uint8_t(kCommonLow + commons) : uint8_t(kCommonHigh - commons);
            commons = 0;
        }
        *sec++ = uint8_t(s >> 8);
        if (s & 0xFF)
            *sec++ = uint8_t(s & 0xFF);
        return sec;
    }

    const Weights& weights(char16_t c) {
        Page*& page = pages_[c >> 8];
        if (page == &unknown_) {
            owned_.push_back(std::make_unique<Page>());
            page = owned_.back().get();
        }
        Weights& w = (*page)[c & 0xFF];
        if (w.state == Unknown)
            w.state = probe(c, w) ? Fast : Slow;
        return w;
    }

    using Bytes = std::vector<uint8_t>;

    // The primary part of a key, up to the level separator.
    static Bytes primaries(const uint8_t* key, int32_t size) {
        return Bytes(key, std::find(key, key + size, kLevelSeparator));
    }

    // What ICU writes for c alone and twice shows its weights and whether
    // its lead byte is compressed; its collation elements show that they
    // are as few as the key suggests.
    bool probe(char16_t c, Weights& w) {
        if (QChar::isSurrogate(c) || !leadsClean(c) ||
            std::find(starts_->begin(), starts_->end(), c) != starts_->end())
            return false;
        uint8_t one[64], two[64];
        const UChar pair[2] = {c, c};
        const int32_t n1 = ucol_getSortKey(collator_, pair, 1, one, 64);
        const int32_t n2 = ucol_getSortKey(collator_, pair, 2, two, 64);
        if (n1 <= 0 || n1 > 64 || n2 <= 0 || n2 > 64)
            return false;
        const auto p = primaries(one, n1);
        if (p.empty() || p.size() > 4 || qsizetype(p.size()) + 1 >= n1)
            return false;
        // The secondary level: up to the final zero, and nothing after it.
        const Bytes sec(one + p.size() + 1, one + n1 - 1);
        if (std::find(sec.begin(), sec.end(), kLevelSeparator) != sec.end())
            return false;
        if (sec.size() == 1 && sec[0] == kCommonLow) {
            w.secondary = 0;
        } else if ((sec.size() == 2 || sec.size() == 3) && sec[0] == kCommonHigh &&
                   sec[1] > kCommonHigh && (sec.size() == 2 || sec[2] != 0)) {
            // The common weight, then one above it: two elements, the
            // second without a primary weight (checked below).
            w.secondary = uint16_t(sec[1] << 8 | (sec.size() == 3 ? sec[2] : 0));
            if (!primaryThenSecondaryOnly(c))
                return false;
        } else {
            return false;
        }
        const Bytes pp = primaries(two, n2);
        Bytes same(p), compressed(p);
        same.insert(same.end(), p.begin(), p.end());
        compressed.insert(compressed.end(), p.begin() + 1, p.end());
        if (pp == compressed)
            w.compressible = true;
        else if (pp == same)
            w.compressible = false;
        else
            return false;
        w.trailBytes = uint8_t(p.size() - 1);
        w.p = 0;
        for (size_t k = 0; k < 4; ++k) {
            w.p = w.p << 8 | (k < p.size() ? p[k] : 0u);
            if (k > 0)
                w.trail[k - 1] = k < p.size() ? p[k] : 0;
        }
        return true;
    }

    // Two collation elements, the first with a primary weight and the
    // second without (each may come with a continuation for its lower
    // bytes).
    bool primaryThenSecondaryOnly(char16_t c) {
        UErrorCode status = U_ZERO_ERROR;
        const UChar one[1] = {c};
        ucol_setText(elements_.get(), one, 1, &status);
        int elements = 0;
        bool shape = true;
        for (int32_t ce;
             U_SUCCESS(status) && (ce = ucol_next(elements_.get(), &status)) != UCOL_NULLORDER;) {
            if ((ce & 0xC0) == 0xC0) // continuation of the element before
                continue;
            const bool hasPrimary = ucol_primaryOrder(ce) != 0;
            shape &= elements == 0 ? hasPrimary : !hasPrimary;
            ++elements;
        }
        return U_SUCCESS(status) && shape && elements == 2;
    }

    const UCollator* collator_;
    std::unique_ptr<UCollationElements, void (*)(UCollationElements*)> elements_{
        nullptr, ucol_closeElements};
    const std::vector<char16_t>* starts_;
    // Every page starts as the one of unknown characters, and gets one of
    // its own when one of its characters is first seen.
    Page unknown_;
    std::array<Page*, 256> pages_;
    std::vector<std::unique_ptr<Page>> owned_;
    std::vector<uint8_t> secondaries_;
    bool ok_ = false;
};

// ICU's collator, set as QCollator sets it for a comparison without regard
// to case (secondary strength, normalization on, punctuation counted), so
// that the order is the one QCollator gives; null when ICU cannot open the
// locale.
QByteArray collatorName(const QLocale& locale) {
    return locale.bcp47Name().replace('-', '_').toLatin1();
}

Collator openCollator(const QLocale& locale) {
    const QByteArray name = collatorName(locale);
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(name.constData(), &status), ucol_close);
    if (U_FAILURE(status) || !collator)
        return Collator(nullptr, ucol_close);
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status))
        return Collator(nullptr, ucol_close);
    return collator;
}

// Keys are written into one buffer instead of one allocation per line,
// most of them by FastKeys; some of those are checked against ICU's own as
// they go, and a difference puts every line back to ICU.
std::optional<std::vector<quint32>> orderByIcu(QStringView text, const std::vector<Span>& lines,
                                               const QLocale& locale) {
    Collator collator = openCollator(locale);
    if (!collator)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> check;
    std::vector<UChar> withCr; // a line and its carriage return, for ICU
    std::vector<Span> keys(lines.size());
    // Fills keys and bytes; false when ICU could not write a key, or a key
    // written here differs from ICU's.
    auto fill = [&](FastKeys* fast) {
        bytes.assign(size_t(text.size()) * 2 + 64, 0);
        qsizetype used = 0, written = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const UChar* line = reinterpret_cast<const UChar*>(text.utf16()) + lines[i].start;
            const bool cr = lines[i].cr;
            // What ICU is given: the line, or a copy with its carriage return.
            const UChar* s = line;
            const qsizetype len = lines[i].size + (cr ? 1 : 0);
            if (cr) {
                withCr.assign(line, line + lines[i].size);
                withCr.push_back(u'\r');
                s = withCr.data();
            }
            if (fast) {
                const qsizetype room = FastKeys::room(len);
                if (qsizetype(bytes.size()) - used < room)
                    bytes.resize(bytes.size() * 2 + size_t(room));
                const qsizetype size = fast->write(line, lines[i].size, bytes.data() + used, cr);
                if (size >= 0) {
                    if (written < 16 || written % 512 == 0) {
                        check.resize(size_t(size) + 1);
                        const int32_t need = ucol_getSortKey(collator.get(), s, int32_t(len),
                                                             check.data(), int32_t(check.size()));
                        if (need != size + 1 ||
                            !std::equal(check.begin(), check.end() - 1, bytes.begin() + used))
                            return false;
                    }
                    ++written;
                    bytes[size_t(used + size)] = 0;
                    keys[i] = {used, size};
                    used += size + 1;
                    continue;
                }
            }
            for (;;) {
                const qsizetype room = qsizetype(bytes.size()) - used;
                const int32_t need =
                    ucol_getSortKey(collator.get(), s, int32_t(len), bytes.data() + used,
                                    int32_t(qMin<qsizetype>(room, INT32_MAX)));
                if (need <= 0)
                    return false;
                if (need <= room) {
                    // The key ends with a zero byte, the only one in it.
                    keys[i] = {used, need - 1};
                    used += need;
                    break;
                }
                bytes.resize(bytes.size() * 2 + size_t(need));
            }
        }
        return true;
    };
    FastKeys fast(collator.get(), contractionStarts(collator.get(), collatorName(locale)));
    if (!(fast.ok() && fill(&fast)) && !fill(nullptr))
        return std::nullopt;
    return ChunkSort<uint8_t>(bytes.data(), keys).order();
}

struct KeyedItem {
    QCollatorSortKey key;
    quint32 line;
};

// One collation key per line, then one sort over the keys: far cheaper
// than collating the same pair of lines again and again.
std::vector<quint32> orderByCollation(QStringView text, const std::vector<Span>& lines,
                                      const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<KeyedItem> items;
    items.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // The key is made from the text in place, without a copy of the line.
        QString line = QString::fromRawData(text.data() + lines[i].start, lines[i].size);
        if (lines[i].cr)
            line += u'\r';
        items.push_back({collator.sortKey(line), quint32(i)});
    }
    std::sort(items.begin(), items.end(), [](const KeyedItem& a, const KeyedItem& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.line < b.line; // equal lines keep their order
    });
    std::vector<quint32> order(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].line;
    return order;
}

std::vector<quint32> sortedOrder(QStringView text, const std::vector<Span>& lines,
                                 const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return orderByFolding(text, lines);
    if (auto order = orderByIcu(text, lines, locale))
        return *std::move(order);
    return orderByCollation(text, lines, locale);
}

} // namespace

QStringList sortedNoCase(QStringList items, const QLocale& locale) {
    if (items.size() < 2)
        return items;
    // The items one after another in one text, so they sort as lines do.
    QString all;
    std::vector<Span> spans;
    spans.reserve(size_t(items.size()));
    for (const QString& s : items) {
        spans.push_back({all.size(), s.size()});
        all += s;
    }
    QStringList out;
    out.reserve(items.size());
    for (quint32 i : sortedOrder(all, spans, locale))
        out.append(std::move(items[i]));
    return out;
}

QString sortLines(const QString& text, const QLocale& locale) {
    const std::vector<Span> lines = cutLines(text);
    if (lines.size() < 2)
        return text;
    QString out;
    out.reserve(text.size());
    bool first = true;
    for (quint32 i : sortedOrder(text, lines, locale)) {
        if (!first)
            out += u'\n';
        first = false;
        out += QStringView(text).sliced(lines[i].start, lines[i].size);
    }
    return out;
}

QString sortParagraphs(QStringView text, const QLocale& locale) {
    const std::vector<Span> lines = cutParagraphs(text);
    if (lines.size() < 2)
        return text.toString();
    QString out(text.size() + qsizetype(lines.size()), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const char16_t* s = text.utf16();
    bool first = true;
    for (quint32 i : sortedOrder(text, lines, locale)) {
        if (!first)
            *d++ = u'\n';
        first = false;
        d = std::copy(s + lines[i].start, s + lines[i].start + lines[i].size, d);
        if (lines[i].cr)
            *d++ = u'\r';
    }
    out.truncate(d - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

std::vector<CollationKeys> collationKeys(const QStringList& texts, const QLocale& locale) {
    std::vector<CollationKeys> out;
    Collator collator = openCollator(locale);
    if (!collator)
        return out;
    FastKeys fast(collator.get(), contractionStarts(collator.get(), collatorName(locale)));
    for (const QString& t : texts) {
        CollationKeys k;
        const auto* s = reinterpret_cast<const UChar*>(t.utf16());
        k.icu.resize(ucol_getSortKey(collator.get(), s, int32_t(t.size()), nullptr, 0));
        ucol_getSortKey(collator.get(), s, int32_t(t.size()),
                        reinterpret_cast<uint8_t*>(k.icu.data()), int32_t(k.icu.size()));
        k.icu.chop(1); // the final zero byte
        QByteArray own(FastKeys::room(t.size()), Qt::Uninitialized);
        if (fast.ok()) {
            const qsizetype size = fast.write(reinterpret_cast<const char16_t*>(t.utf16()),
                                              t.size(), reinterpret_cast<uint8_t*>(own.data()));
            if (size >= 0)
                k.own = own.left(size);
        }
        out.push_back(std::move(k));
    }
    return out;
}
