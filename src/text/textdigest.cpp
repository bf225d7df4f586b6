#include "text/textdigest.h"

#include <QHash>

// Each line is hashed on from the hash so far, with two seeds, so that two
// different texts share a digest only by a chance far below any the
// program meets.
void TextDigest::Lines::add(QStringView line) {
    a_ = qHash(line, a_);
    b_ = qHash(line, b_ ^ size_t(line.size()));
    // Every line after the first stands after a CR LF.
    length_ += line.size() + (lines_ > 0 ? 2 : 0);
    ++lines_;
}

TextDigest TextDigest::Lines::digest() const {
    TextDigest d;
    if (length_ == 0)
        return d;
    d.length_ = length_;
    d.a_ = a_;
    d.b_ = b_;
    return d;
}

TextDigest TextDigest::of(QStringView text) {
    Lines lines;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == 0x2029) {
            lines.add(text.sliced(from, i - from));
            from = i + 1;
        } else if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            lines.add(text.sliced(from, i - from));
            from = i + 2;
            ++i;
        }
    }
    lines.add(text.sliced(from));
    return lines.digest();
}
