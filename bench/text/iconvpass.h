#pragma once
// The stream converter a user could use instead, as a reference beside our
// codecs: one whole conversion of `in` by iconv, into `out` (big enough).
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <iconv.h>

inline void iconvPass(const char* to, const char* from, const QByteArray& in, QByteArray& out) {
    iconv_t cd = iconv_open(to, from);
    char* ip = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* op = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &ip, &inLeft, &op, &outLeft);
    iconv_close(cd);
    benchmark::DoNotOptimize(op);
}
