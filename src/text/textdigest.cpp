#include "text/textdigest.h"

#include <QHash>

TextDigest TextDigest::of(QStringView text) {
    TextDigest d;
    if (text.isEmpty())
        return d;
    // Each line between two breaks is hashed on from the hash so far, with
    // two seeds, so that two different texts share a digest only by a
    // chance far below any the program meets.
    size_t a = 0x9E3779B97F4A7C15u, b = 0xC2B2AE3D27D4EB4Fu;
    qsizetype separators = 0, from = 0;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    const auto line = [&](qsizetype to) {
        const QStringView part = text.sliced(from, to - from);
        a = qHash(part, a);
        b = qHash(part, b ^ size_t(to - from));
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == 0x2029) {
            line(i);
            ++separators;
            from = i + 1;
        } else if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            line(i);
            from = i + 2;
            ++i;
        }
    }
    line(n);
    // A separator counts one character, a CR LF two: the length is that of
    // the CR LF reading either way.
    d.length_ = n + separators;
    d.a_ = a;
    d.b_ = b;
    return d;
}
