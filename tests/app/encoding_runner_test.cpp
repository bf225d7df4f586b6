// The runner on plain-text files of every encoding, as a script uses it.
#include "testfiles.h"
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "runquillet.h"

#include <gtest/gtest.h>

namespace {

// QUILLET_SOURCE_DIR has to be a string literal: it is joined to the rest of the path at compile
// time.
QString fixture(const char* name) {
    return QStringLiteral(QUILLET_SOURCE_DIR "/tests/app/fixtures/encoding/") +
           QString::fromLatin1(name);
}

} // namespace

TEST(RunnerEncoding, Utf8FileSavedUnchanged) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // The save asks for a file name, and --pick-file answers it with out, so the fixture itself is
    // not written over.
    const RunOutcome r =
        runQuillet({fixture("utf8-lf.txt"), QStringLiteral("--run"), QStringLiteral("mnufilesave"),
                    QStringLiteral("--pick-file"), out, QStringLiteral("--json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Whole files are compared as bytes: an added byte order mark or a changed line break would
    // not show in the decoded text.
    EXPECT_EQ(readAll(out), readAll(fixture("utf8-lf.txt")));
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("encoding")).toString(), QStringLiteral("UTF-8"));
    EXPECT_EQ(o.value(QStringLiteral("lineBreaks")).toString(), QStringLiteral("LF"));
}

// Each item, run by name, then a save: the file it writes.
TEST(RunnerEncoding, EveryItemConvertsTheFileOnSave) {
    // bytes is the whole file expected after the save; encoding and lineBreaks are what the report
    // says after the item has run, not what the input was. sliced(3) drops the three-byte UTF-8
    // mark EF BB BF, since the converted file gets none. The UTF-16 bytes need their length given,
    // or the array would end at the first zero: 2 bytes of mark and 17 characters of 2 bytes make
    // 36.
    struct Case {
        const char* file;
        const char* item;
        QByteArray bytes;
        const char* encoding;
        const char* lineBreaks;
    } cases[] = {
        {"utf8-lf.txt", "setcode1251", readAll(fixture("cp1251-lf.txt")), "Windows-1251", "LF"},
        {"cp1251-crlf.txt", "setcodeutf8", readAll(fixture("utf8-bom-crlf.txt")).sliced(3), "UTF-8",
         "CR LF"},
        {"ascii.txt", "setcodeutf16",
         QByteArray("\xFF\xFEp\0l\0a\0i\0n\0 \0A\0S\0C\0I\0I\0\n\0o\0n\0l\0y\0\n\0", 36),
         "UTF-16 LE", "LF"},
        {"utf8-lf.txt", "setbreakcrlf", readAll(fixture("utf8-bom-crlf.txt")).sliced(3), "UTF-8",
         "CR LF"},
        {"cp1251-crlf.txt", "setbreaklf", readAll(fixture("cp1251-lf.txt")), "Windows-1251", "LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A new directory for each case, so that an out.txt left by the case before cannot pass
        // for this one's result.
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        // The item stands before mnufilesave because the save has to see the choice already made.
        const RunOutcome r =
            runQuillet({fixture(c.file), QStringLiteral("--run"), QString::fromLatin1(c.item),
                        QStringLiteral("--run"), QStringLiteral("mnufilesave"),
                        QStringLiteral("--pick-file"), out, QStringLiteral("--json")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Compared in hex so that a failure prints the zero bytes and the marks of UTF-16
        // readably.
        EXPECT_EQ(readAll(out).toHex(), c.bytes.toHex());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o.value(QStringLiteral("encoding")).toString(), QString::fromLatin1(c.encoding));
        EXPECT_EQ(o.value(QStringLiteral("lineBreaks")).toString(),
                  QString::fromLatin1(c.lineBreaks));
    }
}

TEST(RunnerEncoding, StandardInputIsWindows1251WithCrLf) {
    // The input ends in a bare LF, yet CR LF is expected: what is reported here does not follow
    // the bytes that came in.
    const RunOutcome r = runQuillet({QStringLiteral("--json")}, QByteArray("ёж\n"));
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o.value(QStringLiteral("encoding")).toString(), QStringLiteral("Windows-1251"));
    EXPECT_EQ(o.value(QStringLiteral("lineBreaks")).toString(), QStringLiteral("CR LF"));
}

// The runner names each code page as the encoding menu does, and reads a
// file again in the one it is told.
TEST(RunnerEncoding, NamesTheCodepageAsTheMenuDoes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("k.txt"));
    // «Привет, как дела у тебя?» in KOI8-R.
    writeFile(file,
              "\xF0\xD2\xC9\xD7\xC5\xD4, \xCB\xC1\xCB \xC4\xC5\xCC\xC1 \xD5 \xD4\xC5\xC2\xD1?");
    // run holds the extra arguments put between the file and --json. Empty, the file is only
    // opened, and the encoding reported is the one found from its bytes.
    struct Case {
        QStringList run;
        const char* encoding;
    } cases[] = {
        {{}, "KOI8-R"},
        {{QStringLiteral("--run"), QStringLiteral("reopencodecp866")}, "CP866"},
        {{QStringLiteral("--run"), QStringLiteral("reopencodeiso88595")}, "ISO-8859-5"},
        {{QStringLiteral("--run"), QStringLiteral("reopencodemaccyrillic")}, "Mac Cyrillic"},
        {{QStringLiteral("--run"), QStringLiteral("reopencode1251")}, "Windows-1251"},
    };
    for (const Case& c : cases) {
        // No case saves, so the one file written above keeps its KOI8-R bytes for all of them.
        const RunOutcome r =
            runQuillet(QStringList{file} + c.run + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o.value(QStringLiteral("encoding")).toString(), QString::fromLatin1(c.encoding));
        // Only the plain opening is checked for its text; the other cases read the same bytes in
        // another code page on purpose and so give other letters.
        if (c.run.isEmpty()) {
            EXPECT_EQ(o.value(QStringLiteral("text")).toString(),
                      QStringLiteral("Привет, как дела у тебя?"));
        }
    }
}
