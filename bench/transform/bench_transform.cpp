// Each transformation over a long selection, and the code-page conversion
// beside iconv doing the same job on the same bytes.
#include "platform/random.h"
#include "text/cp1251.h"
#include "transform/case.h"
#include "transform/cipher.h"
#include "transform/rearrange.h"
#include "transform/recode.h"
#include "transform/statistics.h"
#include "transform/syllables.h"
#include "transform/translit.h"

#include <iconv.h>

#include <benchmark/benchmark.h>

using namespace transform;

namespace {

// Serves as a count of characters for QString texts and as a count of bytes for QByteArray ones.
// QString holds UTF-16, so 10 * kMiB characters take 20 MiB of memory.
constexpr qsizetype kMiB = 1024 * 1024;

// Russian prose with punctuation, blanks in runs and line breaks, cut to
// the given number of characters.
QString prose(qsizetype size) {
    const QString chunk = QStringLiteral(
        "Мороз и солнце; день чудесный! Ещё ты дремлешь, друг прелестный,  пора, красавица, "
        "проснись: открой сомкнуты негой взоры\r\nнавстречу северной Авроры, звездою севера явись! "
        "Подъезд, объявление, программа и здравствуйте в с к дом.\r\n");
    QString s;
    // The loop stops at the first length not below size, so it can overshoot by up to a chunk less
    // one character. The extra chunk reserved here spares it a reallocation.
    s.reserve(size + chunk.size());
    while (s.size() < size)
        s += chunk;
    // The cut falls wherever size says, so the text may end inside a word or between \r and \n.
    s.truncate(size);
    return s;
}

const QString& text10() {
    // Built on the first call and then shared. Callers pass it as an argument to perChar, so the
    // building falls before the timed loop.
    static const QString t = prose(10 * kMiB);
    return t;
}

// The result of f is a temporary that dies within the iteration, so freeing it is part of the
// measured time. DoNotOptimize keeps the compiler from dropping a call whose result nobody reads.
template <typename F> void perChar(benchmark::State& state, const QString& text, F&& f) {
    for (auto _ : state)
        benchmark::DoNotOptimize(f(text));
    // size() counts UTF-16 units, so the reported bytes per second are really characters per
    // second.
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_UpperCase(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return upperCase(t); });
}
void BM_FirstLettersUp(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return firstLettersUp(t); });
}
void BM_RandomCase(benchmark::State& s) {
    Random r;
    // Seeded once, ahead of the timed loop, which then measures the case changes alone.
    r.seedFromClock();
    perChar(s, text10(), [&](const QString& t) { return randomCase(t, r); });
}
void BM_WordsInColumn(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return wordsInColumn(t); });
}
void BM_WordsReversed(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return wordsReversed(t); });
}
void BM_LettersReversed(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return lettersReversed(t); });
}
void BM_SqueezeBlanks(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return squeezeBlanks(t); });
}
void BM_Statistics(benchmark::State& s) {
    // Two steps are timed together: counting the text and wording the message from the counts.
    perChar(s, text10(), [](const QString& t) { return statisticsMessage(countText(t)); });
}
void BM_Syllables(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return poslogam(t, true); });
}
void BM_Transliterate(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return transliterate(t, LatinStyle::Gamer); });
}
void BM_Encrypt(benchmark::State& s) {
    perChar(s, text10(), [](const QString& t) { return encrypt(t); });
}
void BM_Decrypt(benchmark::State& s) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the encryption runs only once and stays untimed.
    static const QString e = encrypt(text10());
    perChar(s, e, [](const QString& t) { return decrypt(t); });
}

// Linear growth: the same pass at 1, 4 and 16 MiB.
void BM_SyllablesGrowth(benchmark::State& s) {
    // Made anew on each call, outside the timing. Arg(4) gives 4 * 1048576 = 4194304 characters.
    // If the pass is linear, the time grows fourfold from one argument to the next and the rate
    // stays level.
    const QString t = prose(s.range(0) * kMiB);
    perChar(s, t, [](const QString& x) { return poslogam(x, true); });
}
void BM_CipherGrowth(benchmark::State& s) {
    const QString t = prose(s.range(0) * kMiB);
    perChar(s, t, [](const QString& x) { return toggleCipher(x); });
}

// 50 MiB of DOS text as the document shows it, and the same bytes.
const QByteArray& dosBytes() {
    static const QByteArray b = [] {
        QByteArray bytes;
        const QByteArray alphabet = [] {
            QByteArray a;
            // The counter is an int because an 8-bit one would wrap after 0xFF and the loop would
            // never end.
            for (int c = 0x80; c <= 0xFF; ++c)
                a += char(c);
            a += " ,.\r\nabc ";
            return a;
        }();
        bytes.reserve(50 * kMiB);
        while (bytes.size() < 50 * kMiB)
            bytes += alphabet;
        // The alphabet is 128 high bytes plus 9 others, 137 in all, so the last copy is cut to 133
        // bytes to land on exactly 50 MiB.
        bytes.truncate(50 * kMiB);
        return bytes;
    }();
    return b;
}

void BM_RecodeDos50MiB(benchmark::State& s) {
    const QString shown = cp1251::decode(dosBytes());
    for (auto _ : s)
        benchmark::DoNotOptimize(Recode(shown, kDos, kWin));
    // Windows-1251 has one character per byte, so this rate compares directly with the iconv one
    // below.
    s.SetBytesProcessed(s.iterations() * shown.size());
}

void BM_IconvDos50MiB(benchmark::State& s) {
    const QByteArray& in = dosBytes();
    // Twice the input leaves room where //TRANSLIT writes several characters for one.
    QByteArray out(in.size() * 2, Qt::Uninitialized);
    iconv_t cd = iconv_open("CP1251//TRANSLIT", "CP866");
    if (cd == iconv_t(-1)) {
        s.SkipWithError("iconv has no CP866");
        return;
    }
    for (auto _ : s) {
        // iconv moves both pointers and lowers both counts, so every pass sets them afresh. The
        // cast only satisfies its non-const signature.
        char* ip = const_cast<char*>(in.constData());
        char* op = out.data();
        size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
        // A call with null buffers returns the descriptor to its initial state, so one iconv_open
        // serves all passes.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // On an unconvertible byte iconv stops with ip at that byte and the counts up to date,
            // so stepping over one byte resumes just after it.
            if (iconv(cd, &ip, &inLeft, &op, &outLeft) == size_t(-1)) {
                // A byte without a Windows-1251 form: skip it, as "?".
                ++ip;
                --inLeft;
                *op++ = '?';
                --outLeft;
            }
        }
        // The start of the buffer is passed, since op has moved past the output by now.
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    s.SetBytesProcessed(s.iterations() * in.size());
}

} // namespace

BENCHMARK(BM_UpperCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLettersUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordsInColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordsReversed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LettersReversed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqueezeBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Syllables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transliterate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyllablesGrowth)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CipherGrowth)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecodeDos50MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvDos50MiB)->Unit(benchmark::kMillisecond);
