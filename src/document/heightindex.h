#pragma once
// The height index of the tree layout: every paragraph's height and length
// in document order, with the sums that find a paragraph's top, the
// paragraph at a height and the paragraph at a character position. The
// layout owns one; nothing else uses it.
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace layoutindex {

// One paragraph as the index knows it.
struct Entry {
    double height = 0;
    int length = 0;      // characters, the paragraph separator included
    quint16 metrics = 0; // which font its estimate came from
    bool exact = false;  // its lines are broken; otherwise its height is estimated
};

// The paragraphs in order, in chunks of a few hundred, each chunk with the
// sums of its heights and lengths; sums over the chunks before each chunk
// are kept too, and brought up to date from the first chunk that changed
// when they are next read. Every operation costs a walk over the chunks'
// sums and over one chunk: a few thousand additions for the longest
// documents, against Qt's walk over every paragraph below an edit.
class HeightIndex {
public:
    int count() const { return count_; }
    double totalHeight() const {
        settle();
        return tops_.back();
    }
    qint64 totalLength() const {
        settle();
        return starts_.back();
    }

    void assign(std::vector<Entry>&& all) {
        count_ = int(all.size());
        chunks_ = chunked(all);
        if (chunks_.empty())
            chunks_.emplace_back();
        valid_ = 0;
    }

    const Entry& at(int i) const {
        const auto [c, o] = locate(i);
        return chunks_[size_t(c)].entries[size_t(o)];
    }

    void setHeight(int i, double h) {
        const auto [c, o] = locate(i);
        Chunk& ch = chunks_[size_t(c)];
        ch.height += h - ch.entries[size_t(o)].height;
        ch.entries[size_t(o)].height = h;
        valid_ = std::min(valid_, c);
    }
    Entry& edit(int i) {
        const auto [c, o] = locate(i);
        return chunks_[size_t(c)].entries[size_t(o)];
    }

    // The top of entry i, from the top of the first.
    double top(int i) const {
        const auto [c, o] = locate(i);
        double y = tops_[size_t(c)];
        const auto& es = chunks_[size_t(c)].entries;
        for (int k = 0; k < o; ++k)
            y += es[size_t(k)].height;
        return y;
    }

    // The first entry whose bottom is at or below y, the last when none is.
    int atY(double y) const {
        settle();
        int c = int(std::upper_bound(tops_.begin() + 1, tops_.end() - 1, y,
                                     [](double v, double t) { return v <= t; }) -
                    tops_.begin()) -
                1;
        c = std::clamp(c, 0, int(chunks_.size()) - 1);
        double t = tops_[size_t(c)];
        const auto& es = chunks_[size_t(c)].entries;
        for (size_t k = 0; k < es.size(); ++k) {
            t += es[k].height;
            if (t >= y)
                return firsts_[size_t(c)] + int(k);
        }
        return count_ - 1;
    }
    // The entry holding character p (p counted before the last change).
    int atPosition(qint64 p) const {
        settle();
        int c =
            int(std::upper_bound(starts_.begin() + 1, starts_.end() - 1, p) - starts_.begin()) - 1;
        c = std::clamp(c, 0, int(chunks_.size()) - 1);
        qint64 s = starts_[size_t(c)];
        const auto& es = chunks_[size_t(c)].entries;
        for (size_t k = 0; k < es.size(); ++k) {
            s += es[k].length;
            if (s > p)
                return firsts_[size_t(c)] + int(k);
        }
        return count_ - 1;
    }

    // Entries [first, first + removed) make way for `with`.
    void replace(int first, int removed, std::vector<Entry>&& with) {
        auto [c, o] = locate(first);
        // Take the removed entries out, chunk by chunk.
        int left = removed;
        int ci = c, oi = o;
        while (left > 0) {
            Chunk& ch = chunks_[size_t(ci)];
            const int take = std::min(left, int(ch.entries.size()) - oi);
            ch.entries.erase(ch.entries.begin() + oi, ch.entries.begin() + oi + take);
            ch.sum();
            left -= take;
            if (left > 0) {
                if (ch.entries.empty() && chunks_.size() > 1) {
                    chunks_.erase(chunks_.begin() + ci);
                } else {
                    ++ci;
                }
                oi = 0;
            }
        }
        count_ -= removed;
        // Put the new ones in where the first was.
        if (c >= int(chunks_.size()))
            c = int(chunks_.size()) - 1;
        Chunk& at = chunks_[size_t(c)];
        if (o > int(at.entries.size()))
            o = int(at.entries.size());
        count_ += int(with.size());
        at.entries.insert(at.entries.begin() + o, with.begin(), with.end());
        at.sum();
        // Keep chunks near their size: split the big, drop the empty.
        if (at.entries.size() > 2 * kTarget) {
            std::vector<Chunk> parts = chunked(at.entries);
            chunks_.erase(chunks_.begin() + c);
            chunks_.insert(chunks_.begin() + c, std::make_move_iterator(parts.begin()),
                           std::make_move_iterator(parts.end()));
        }
        chunks_.erase(std::remove_if(chunks_.begin(), chunks_.end(),
                                     [](const Chunk& ch) { return ch.entries.empty(); }),
                      chunks_.end());
        if (chunks_.empty())
            chunks_.emplace_back();
        valid_ = std::max(0, std::min(valid_, c - 1));
    }

    // Calls f(index, entry) for every entry, in order.
    template <typename F> void visit(F&& f) const {
        int i = 0;
        for (const Chunk& ch : chunks_)
            for (const Entry& e : ch.entries)
                f(i++, e);
    }

private:
    static constexpr size_t kTarget = 512;
    struct Chunk {
        std::vector<Entry> entries;
        double height = 0;
        qint64 length = 0;
        void sum() {
            height = 0;
            length = 0;
            for (const Entry& e : entries) {
                height += e.height;
                length += e.length;
            }
        }
    };

    // The entries cut into chunks of kTarget.
    static std::vector<Chunk> chunked(const std::vector<Entry>& entries) {
        std::vector<Chunk> out;
        for (size_t i = 0; i < entries.size(); i += kTarget) {
            Chunk c;
            c.entries.assign(entries.begin() + qsizetype(i),
                             entries.begin() + qsizetype(std::min(entries.size(), i + kTarget)));
            c.sum();
            out.push_back(std::move(c));
        }
        return out;
    }

    // Brings the sums before each chunk up to date.
    void settle() const {
        const size_t n = chunks_.size();
        tops_.resize(n + 1);
        starts_.resize(n + 1);
        firsts_.resize(n + 1);
        if (valid_ == 0) {
            tops_[0] = 0;
            starts_[0] = 0;
            firsts_[0] = 0;
        }
        for (int c = valid_; c < int(n); ++c) {
            tops_[size_t(c) + 1] = tops_[size_t(c)] + chunks_[size_t(c)].height;
            starts_[size_t(c) + 1] = starts_[size_t(c)] + chunks_[size_t(c)].length;
            firsts_[size_t(c) + 1] = firsts_[size_t(c)] + int(chunks_[size_t(c)].entries.size());
        }
        valid_ = int(n);
    }

    std::pair<int, int> locate(int i) const {
        settle();
        int c =
            int(std::upper_bound(firsts_.begin() + 1, firsts_.end() - 1, i) - firsts_.begin()) - 1;
        c = std::clamp(c, 0, int(chunks_.size()) - 1);
        return {c, i - firsts_[size_t(c)]};
    }

    std::vector<Chunk> chunks_{1};
    int count_ = 0;
    mutable std::vector<double> tops_{0.0};
    mutable std::vector<qint64> starts_{0};
    mutable std::vector<int> firsts_{0};
    mutable int valid_ = 0;
};

} // namespace layoutindex
