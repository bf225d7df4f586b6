// How often the code-page detector reads Russian text right, beside the
// detectors a user has on the system (uchardet, enca) when installed.
//
//   detect_accuracy [--samples N] [--no-peers] [--seed S] [--misses] DIR|FILE...
//
// The texts (UTF-8, *.txt in the folders) must be others than those the
// letter table was built from (see tools/russian_pairs.py). From them come
// N passages of each length (30, 100, 300 and 1000 characters, starting at
// a word), as written and in capitals, each written in every 8-bit code
// page. A reading is right when it gives back the passage exactly, so a
// code page that reads the same bytes as the same text counts as right.
// Typographic signs that some code pages lack are written the ASCII way
// beforehand, so every passage fits every code page. --misses lists the
// passages a detector read wrong on the standard error.
#include "text/cyrillic_codecs.h"
#include "text/detect.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

using cyrillic::Codepage;
using cyrillic::kCodepages;

namespace {

// Measures detectors by what their answer makes of the bytes, not by the code page they name. The
// input texts are joined into one string, passages are cut from it with a seeded generator, and
// their encoded forms become one list of samples. Quillet's detector reads the samples in memory,
// the peers read them from temporary files, and both leave a list of answers in sample order. That
// shared order ties the stages together: the report looks up an answer by its sample's index, so
// nothing may drop or reorder entries on the way.
constexpr std::array<int, 4> kLengths = {30, 100, 300, 1000};

// Works through the table sign by sign, so «Да…» comes out as "Да..." in straight quotes; an empty
// replacement drops the sign. Lengths can change here, which is why this runs before passages are
// cut.
QString plainText(QString t) {
    static const std::pair<char16_t, const char*> kAscii[] = {
        {0x2013, "-"},   {0x2014, "-"},  {0x2011, "-"},  {0x00AB, "\""}, {0x00BB, "\""},
        {0x201C, "\""},  {0x201D, "\""}, {0x201E, "\""}, {0x2018, "'"},  {0x2019, "'"},
        {0x2026, "..."}, {0x00A0, " "},  {0x0301, ""},   {0x0300, ""}};
    for (const auto& [from, to] : kAscii)
        t.replace(QChar(from), QLatin1String(to));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

bool fitsAll(QStringView s) {
    for (const Codepage cp : kCodepages)
        if (!cyrillic::canEncode(cp, s))
            return false;
    return true;
}

// The letters from А to я are one run in Unicode, but Ё and ё lie outside it and need their own
// tests.
bool isRussian(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

// One passage in one code page. The text is what a right reading must give back, the bytes are
// what a detector sees, and the other fields choose the table cell.
struct Sample {
    int length = 0;
    bool capitals = false;
    Codepage codepage = Codepage::Windows1251;
    QString text;
    QByteArray bytes;
};

// Passages of `length` characters at random word starts.
std::vector<QString> passages(const QString& all, int length, int count, std::mt19937& rng) {
    std::vector<QString> out;
    // Needs a text at least length + 2 characters long, or the range turns negative; the size
    // check in main sees to that.
    std::uniform_int_distribution<qsizetype> at(0, all.size() - length - 2);
    // Rejected draws are made again, so the result holds exactly `count` passages, though some may
    // overlap or repeat.
    while (int(out.size()) < count) {
        qsizetype i = at(rng);
        // A draw inside a word, or at its first letter, moves on to the next word; one that lands
        // on a space just skips the spaces.
        while (i < all.size() && !all[i].isSpace())
            ++i;
        while (i < all.size() && all[i].isSpace())
            ++i;
        // The skipping may have come too near the end, where mid() would return a shorter passage.
        if (i + length > all.size())
            continue;
        const QString p = all.mid(i, length);
        qsizetype russian = 0;
        for (QChar c : p)
            russian += isRussian(c);
        // At least half must be Russian letters: of 30 characters 15 will do, while 14 gives 28 <
        // 30 and a new draw.
        if (russian * 2 < length || !fitsAll(p))
            continue;
        out.push_back(p);
    }
    return out;
}

std::optional<Codepage> codepageNamed(QString name) {
    // Spelling differences go first, so "KOI8-R" and "koi8_r" both become KOI8R. A name not listed
    // below gives no answer, which later counts as a wrong reading.
    name = name.trimmed().toUpper().remove(u'-').remove(u'_');
    if (name == u"WINDOWS1251" || name == u"CP1251")
        return Codepage::Windows1251;
    if (name == u"KOI8R")
        return Codepage::Koi8r;
    if (name == u"IBM866" || name == u"CP866")
        return Codepage::Cp866;
    if (name == u"ISO88595")
        return Codepage::Iso88595;
    if (name == u"MACCYRILLIC")
        return Codepage::MacCyrillic;
    return std::nullopt;
}

// A peer's answer for each sample file, by running it over them in batches.
std::vector<std::optional<Codepage>> runPeer(const QString& program, const QStringList& args,
                                             const QStringList& files) {
    std::vector<std::optional<Codepage>> out;
    // Paths go on the command line, whose length the system limits, hence the batches.
    constexpr qsizetype kBatch = 800;
    for (qsizetype from = 0; from < files.size(); from += kBatch) {
        const QStringList batch = files.mid(from, kBatch);
        QProcess p;
        p.start(program, args + batch);
        p.waitForFinished(-1);
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Starts with no answer for the whole batch, so a file the program passes over, or a
        // program that fails to start, still fills its places.
        std::vector<std::optional<Codepage>> answers(size_t(batch.size()));
        // "file: NAME"; one line for each file, in order.
        for (const QString& line : lines) {
            // The last ": " is the divider, so a path that contains one itself is still split
            // correctly.
            const qsizetype colon = line.lastIndexOf(QLatin1String(": "));
            if (colon < 0)
                continue;
            const qsizetype i = batch.indexOf(line.left(colon));
            if (i >= 0)
                answers[size_t(i)] = codepageNamed(line.mid(colon + 2));
        }
        out.insert(out.end(), answers.begin(), answers.end());
    }
    return out;
}

struct Tally {
    int right = 0;
    int total = 0;
    void add(bool ok) {
        right += ok;
        ++total;
    }
    QString percent() const {
        // A cell without samples shows a dash, which also avoids dividing by zero. Two right of
        // three gives 66.67.
        return total ? QString::number(100.0 * right / total, 'f', 2) : QStringLiteral("-");
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int count = 1000;
    unsigned seed = 26;
    bool peers = true;
    bool misses = false;
    QStringList inputs;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--samples" && i + 1 < args.size())
            count = args[++i].toInt();
        else if (args[i] == u"--seed" && i + 1 < args.size())
            seed = args[++i].toUInt();
        else if (args[i] == u"--no-peers")
            peers = false;
        else if (args[i] == u"--misses")
            misses = true;
        else
            inputs << args[i];
    }
    QString all;
    for (const QString& in : inputs) {
        QStringList files;
        if (QFileInfo(in).isDir()) {
            QDirIterator it(in, {QStringLiteral("*.txt")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            // The folder iterator promises no order; sorting keeps the joined text, and so the
            // passages drawn for a seed, the same from run to run.
            files.sort();
        } else {
            files << in;
        }
        for (const QString& f : files) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly))
                all += plainText(QString::fromUtf8(file.readAll())) + u'\n';
        }
    }
    if (all.size() < 100000) {
        std::fprintf(stderr, "usage: detect_accuracy [--samples N] [--no-peers] DIR|FILE...\n"
                             "(needs at least 100,000 characters of Russian text)\n");
        return 2;
    }
    // One generator serves the lengths in turn, so changing the number of samples also changes the
    // passages drawn for the later lengths.
    std::mt19937 rng(seed);
    std::vector<Sample> samples;
    for (const int length : kLengths)
        for (const QString& p : passages(all, length, count, rng))
            for (const bool capitals : {false, true})
                for (const Codepage cp : kCodepages) {
                    const QString text = capitals ? p.toUpper() : p;
                    samples.push_back({length, capitals, cp, text, cyrillic::encode(cp, text)});
                }

    struct Detector {
        QString name;
        std::vector<std::optional<Codepage>> answers;
    };
    std::vector<Detector> detectors(1, {QStringLiteral("Quillet"), {}});
    for (const Sample& s : samples)
        detectors[0].answers.push_back(cyrillic::detectCodepage(s.bytes));

    QTemporaryDir dir;
    if (peers && dir.isValid()) {
        QStringList files;
        for (size_t i = 0; i < samples.size(); ++i) {
            const QString name = dir.filePath(QStringLiteral("s%1.txt").arg(i));
            QFile f(name);
            if (f.open(QIODevice::WriteOnly))
                f.write(samples[i].bytes);
            // Listed even when the file could not be written, so that position i still means
            // sample i.
            files << name;
        }
        const std::pair<const char*, QStringList> kPeers[] = {
            {"uchardet", {}},
            {"enca", {QStringLiteral("-L"), QStringLiteral("russian"), QStringLiteral("-i")}}};
        for (const auto& [program, peerArgs] : kPeers) {
            const QString exe = QStandardPaths::findExecutable(QLatin1String(program));
            // A peer that is not installed is left out of the report rather than scored as wrong.
            if (exe.isEmpty())
                continue;
            detectors.push_back({QLatin1String(program), runPeer(exe, peerArgs, files)});
        }
    }

    QTextStream out(stdout);
    out << "Right readings in %, " << count << " passages per length, each as written and in"
        << " capitals, in each code page.\n\n";
    for (const Detector& d : detectors) {
        out << d.name << "\n";
        // A negative width aligns to the left. The 17 matches the row labels below: 6 for the
        // length, a space and 10 for the style.
        out << QStringLiteral("%1").arg(QStringLiteral("length"), -17);
        for (const Codepage cp : kCodepages)
            out << QStringLiteral("%1").arg(cyrillic::codepageName(cp), 14);
        out << QStringLiteral("%1\n").arg(QStringLiteral("all"), 10);
        for (const int length : kLengths)
            for (const bool capitals : {false, true}) {
                std::array<Tally, kCodepages.size()> per;
                Tally both;
                for (size_t i = 0; i < samples.size(); ++i) {
                    const Sample& s = samples[i];
                    if (s.length != length || s.capitals != capitals)
                        continue;
                    // Comparing the decoded text lets a different code page pass when it reads
                    // these bytes alike. The test for an answer comes first, since an empty one
                    // must not be dereferenced.
                    const bool ok =
                        d.answers[i] && cyrillic::decode(*d.answers[i], s.bytes) == s.text;
                    // The code page's numeric value is the column index, so the enum must count
                    // from 0 in the order of kCodepages, which the heading follows.
                    per[size_t(s.codepage)].add(ok);
                    if (!ok && misses)
                        std::fprintf(
                            stderr, "%s as %s: %s\n",
                            qPrintable(cyrillic::codepageName(s.codepage)),
                            d.answers[i] ? qPrintable(cyrillic::codepageName(*d.answers[i])) : "?",
                            qPrintable(s.text));
                    both.add(ok);
                }
                out << QStringLiteral("%1 %2").arg(length, 6).arg(
                    capitals ? u"capitals" : u"as written", -10);
                for (const Tally& t : per)
                    out << QStringLiteral("%1").arg(t.percent(), 14);
                out << QStringLiteral("%1\n").arg(both.percent(), 10);
            }
        out << "\n";
    }
    return 0;
}
