#include "editing/sortlines.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A line as a piece of the text it was cut from: no copy per line.
struct Span {
    qsizetype start;
    qsizetype size;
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

// The C locale collates by code point and takes no notice of the case
// setting, so there the case-folded texts are compared instead. The text
// is folded once; where folding changes a length, line by line into one
// buffer.
std::vector<quint32> orderByFolding(QStringView text, const std::vector<Span>& lines) {
    QString folded = text.toString().toCaseFolded();
    std::vector<Span> keys = lines;
    if (folded.size() != text.size()) {
        folded.clear();
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString f = text.sliced(lines[i].start, lines[i].size).toString().toCaseFolded();
            keys[i] = {folded.size(), f.size()};
            folded += f;
        }
    }
    return ChunkSort<char16_t>(reinterpret_cast<const char16_t*>(folded.utf16()), keys).order();
}

// ICU's collator, set as QCollator sets it for a comparison without regard
// to case (secondary strength, normalization on, punctuation counted), so
// that the order is the one QCollator gives. Its keys are written into one
// buffer instead of one allocation per line.
std::optional<std::vector<quint32>> orderByIcu(QStringView text, const std::vector<Span>& lines,
                                               const QLocale& locale) {
    const QByteArray name = locale.bcp47Name().replace('-', '_').toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open(name.constData(), &status),
                                                              ucol_close);
    if (U_FAILURE(status) || !collator)
        return std::nullopt;
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::vector<uint8_t> bytes(size_t(text.size()) * 2 + 64);
    std::vector<Span> keys(lines.size());
    qsizetype used = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const UChar* s = reinterpret_cast<const UChar*>(text.utf16()) + lines[i].start;
        const auto len = int32_t(lines[i].size);
        for (;;) {
            const qsizetype room = qsizetype(bytes.size()) - used;
            const int32_t need = ucol_getSortKey(collator.get(), s, len, bytes.data() + used,
                                                 int32_t(qMin<qsizetype>(room, INT32_MAX)));
            if (need <= 0)
                return std::nullopt;
            if (need <= room) {
                // The key ends with a zero byte, the only one in it.
                keys[i] = {used, need - 1};
                used += need;
                break;
            }
            bytes.resize(bytes.size() * 2 + size_t(need));
        }
    }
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
        const QString line = QString::fromRawData(text.data() + lines[i].start, lines[i].size);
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
