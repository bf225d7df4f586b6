/*
 * Splits a byte buffer into RTF tokens, one per call of next(), which resumes at pos_ and moves it
 * past what it consumed. The first byte picks the branch: brace, backslash, skipped byte or plain
 * text. Token words are views into the input, so the buffer must outlive them. Malformed input
 * raises no error; it is shortened or skipped, and End comes once the input runs out.
 */
#include "rtf/tokenizer.h"

#include "rtf/rtf.h"

#include <climits>

namespace rtf::detail {
namespace {

inline bool isLetter(uchar c) {
    // Setting bit 0x20 folds ASCII capitals onto small letters; bytes from 0x80 up stay above 'z'
    // and fail.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
inline bool isDigit(uchar c) {
    return c >= '0' && c <= '9';
}
inline int hexValue(uchar c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

Token Tokenizer::next() {
    const qsizetype n = data_.size();
    const uchar* d = reinterpret_cast<const uchar*>(data_.data());
    Token t;
    while (pos_ < n) {
        const uchar c = d[pos_];
        if (c == '{') {
            ++pos_;
            t.kind = Token::GroupOpen;
            return t;
        }
        if (c == '}') {
            ++pos_;
            t.kind = Token::GroupClose;
            return t;
        }
        if (c == '\\') {
            if (pos_ + 1 >= n) { // a lone backslash at the very end
                pos_ = n;
                break;
            }
            const uchar c1 = d[pos_ + 1];
            if (isLetter(c1)) {
                qsizetype p = pos_ + 1;
                const qsizetype start = p;
                while (p < n && isLetter(d[p]))
                    ++p;
                // Overlong words cannot be ones we know; keep a prefix that
                // matches nothing, so they are ignored like any unknown word.
                qsizetype len = p - start;
                if (len > limits::kMaxWordLength)
                    len = limits::kMaxWordLength + 1;
                t.kind = Token::Word;
                t.word = data_.sliced(start, len);
                bool negative = false;
                // The minus counts only when a digit follows: \li-720 gives -720, while in \b-x
                // the "-x" stays as text.
                if (p + 1 < n && d[p] == '-' && isDigit(d[p + 1])) {
                    negative = true;
                    ++p;
                }
                if (p < n && isDigit(d[p])) {
                    // Saturate instead of overflowing: absurd values are the
                    // builder's to clamp, and every digit is consumed.
                    long long v = 0;
                    while (p < n && isDigit(d[p])) {
                        // Checked before multiplying, so v stays below about ten times INT_MAX,
                        // which fits a long long; negating the clamped value fits an int too.
                        if (v < INT_MAX)
                            v = v * 10 + (d[p] - '0');
                        ++p;
                    }
                    if (v > INT_MAX)
                        v = INT_MAX;
                    t.param = int(negative ? -v : v);
                    t.hasParam = true;
                }
                // One space ends the word and belongs to it; a second one is text.
                if (p < n && d[p] == ' ')
                    ++p;
                pos_ = p;
                if (t.word == "bin") {
                    // The data follows at once; never trust the length past
                    // the end of the input.
                    qsizetype len2 = t.hasParam && t.param > 0 ? qsizetype(t.param) : 0;
                    if (len2 > n - pos_)
                        len2 = n - pos_;
                    // Braces and backslashes inside the data are skipped with it, so they never
                    // become tokens. A missing or negative length gives an empty Binary.
                    t.kind = Token::Binary;
                    t.word = data_.sliced(pos_, len2);
                    pos_ += len2;
                }
                return t;
            }
            if (c1 == '\'') {
                const int h = pos_ + 2 < n ? hexValue(d[pos_ + 2]) : -1;
                const int l = pos_ + 3 < n ? hexValue(d[pos_ + 3]) : -1;
                if (h >= 0 && l >= 0) {
                    pos_ += 4;
                    t.kind = Token::Hex;
                    // \'e9 gives 14 * 16 + 9 = 233.
                    t.byte = uchar(h * 16 + l);
                    return t;
                }
                // A broken escape: drop the backslash and quote, keep going.
                pos_ += 2;
                continue;
            }
            // An escaped brace or backslash comes out here as a Symbol, so it cannot open or close
            // a group.
            pos_ += 2;
            t.kind = Token::Symbol;
            t.byte = c1;
            return t;
        }
        if (c == '\r' || c == '\n' || c == 0) {
            ++pos_;
            continue;
        }
        // The byte at pos_ is already known to be plain, so a Text token is never empty. A raw
        // line break splits a run into two tokens.
        qsizetype p = pos_ + 1;
        while (p < n) {
            const uchar x = d[p];
            if (x == '\\' || x == '{' || x == '}' || x == '\r' || x == '\n' || x == 0)
                break;
            ++p;
        }
        t.kind = Token::Text;
        t.word = data_.sliced(pos_, p - pos_);
        pos_ = p;
        return t;
    }
    // pos_ stays at the end, so further calls return End again.
    t.kind = Token::End;
    return t;
}

} // namespace rtf::detail
