// The headless runner as a process, as scripts use it.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "runquillet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Outcome = RunOutcome;
// The tests below start the program through this call, handing over the arguments in order and the
// bytes for standard input, which is empty when left out. What comes back is the exit status with
// out and err as raw bytes, so line ends and encodings are compared exactly.
RunOutcome quillet(const QStringList& args, const QByteArray& input = {}) {
    return runQuillet(args, input);
}

} // namespace

TEST(Runner, SavesWindows1251WithCrLf) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // --pick-file stands in for the user's choice in the save dialog. The text comes in on
    // standard input as UTF-8 without a line end.
    const Outcome r = quillet({QStringLiteral("--run"), QStringLiteral("mnufilesave"),
                               QStringLiteral("--pick-file"), out},
                              QByteArray("привет"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One byte a letter in Windows-1251, where the input had two: EF F0 E8 E2 E5 F2 for the six
    // letters. The closing CR LF is added by the save, since the input ended with the last letter.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xF0\xE8\xE2\xE5\xF2\r\n"));
    // Without --output or --json the document goes to standard output as UTF-8 text with a single
    // line feed, whatever encoding the saved file got.
    EXPECT_EQ(r.out, QByteArray("привет\n"));
}

TEST(Runner, StepsInOrderAndJson) {
    // The steps depend on each other's results. 1,3 is a start and a length: b, c and the line
    // break are selected, and typing X replaces them, which joins the two lines into aXdef. Were
    // the typing done first, the selection would cover other characters.
    const Outcome r =
        quillet({QStringLiteral("--select"), QStringLiteral("1,3"), QStringLiteral("--type"),
                 QStringLiteral("X"), QStringLiteral("--run"), QStringLiteral("mnufilesave"),
                 QStringLiteral("--json")},
                QByteArray("abc\ndef\n"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // The final line feed of standard input is not part of the document.
    EXPECT_EQ(o.value(QStringLiteral("text")).toString(), QStringLiteral("aXdef"));
    // The caret stands behind the typed X: start 1 plus one character.
    EXPECT_EQ(o.value(QStringLiteral("selStart")).toInt(), 2);
    EXPECT_EQ(o.value(QStringLiteral("title")).toString(), QStringLiteral("Quillet"));
    EXPECT_FALSE(o.value(QStringLiteral("htmlMode")).toBool());
    EXPECT_TRUE(o.value(QStringLiteral("boxes")).toArray().isEmpty()); // cancelled dialog, no box
}

// Two kinds of failure are kept apart: status 1 when a command ran and put up an error box, status
// 2 when the runner cannot use what it was given on the command line.
TEST(Runner, ErrorBoxesAndBadInputSetTheStatus) {
    QTemporaryDir dir;
    Outcome r = quillet({QStringLiteral("--run"), QStringLiteral("mnufileopen"),
                         QStringLiteral("--pick-file"), dir.filePath(QStringLiteral("missing.txt")),
                         QStringLiteral("--json")},
                        QByteArray());
    EXPECT_EQ(r.status, 1);
    const QJsonArray boxes =
        QJsonDocument::fromJson(r.out).object().value(QStringLiteral("boxes")).toArray();
    // Has to stop the test when it fails, because the next check indexes the first box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("icon")).toString(),
              QStringLiteral("critical"));

    // From here on the output is not parsed: a refused argument is judged by status 2, and for
    // most of them by its name appearing in the error output, so a script's author can see which
    // one was wrong.
    r = quillet({QStringLiteral("--run"), QStringLiteral("nosuchitem")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("nosuchitem"));
    r = quillet({QStringLiteral("--bogus")});
    EXPECT_EQ(r.status, 2);
    r = quillet({QStringLiteral("--locale"), QStringLiteral("xx_NOWHERE"),
                 QStringLiteral("--output"), QStringLiteral("text")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("xx_NOWHERE"));
    // A bare argument is the document to open at the start. A missing file named here gives status
    // 2, while the same mistake made through mnufileopen above gives 1 and a box.
    r = quillet({dir.filePath(QStringLiteral("absent.txt")), QStringLiteral("--output"),
                 QStringLiteral("text")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("absent.txt"));
    // The folder exists, so this is a case apart from the missing file: a path that is there but
    // cannot be a document is refused with the same status.
    r = quillet({dir.path(), QStringLiteral("--output"), QStringLiteral("text")});
    EXPECT_EQ(r.status, 2);
}

TEST(Runner, CloseRunsTheClosingSequence) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    // Both runs get the same settings path. The file does not exist before the first run, so
    // finding it afterwards proves that this run wrote it.
    Outcome r = quillet({QStringLiteral("--settings"), settings, QStringLiteral("--run"),
                         QStringLiteral("setprogexit"), QStringLiteral("--run"),
                         QStringLiteral("mnufileexit"), QStringLiteral("--button"),
                         QStringLiteral("cancel"), QStringLiteral("--json")},
                        QByteArray("changed"));
    // A cancelled close is the user's decision, not an error, so the status stays 0.
    EXPECT_EQ(r.status, 0);
    QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_FALSE(o.value(QStringLiteral("closed")).toBool());
    // The settings are on disk although the window stayed open: writing them does not wait for a
    // close that succeeds.
    EXPECT_TRUE(QFile::exists(settings));

    // The order of the steps is the point: mnufilenewhtml comes after the close, and had it run,
    // htmlMode below would be true.
    r = quillet({QStringLiteral("--settings"), settings, QStringLiteral("--run"),
                 QStringLiteral("mnufileexit"), QStringLiteral("--button"), QStringLiteral("no"),
                 QStringLiteral("--run"), QStringLiteral("mnufilenewhtml"),
                 QStringLiteral("--json")},
                QByteArray("changed"));
    o = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(o.value(QStringLiteral("closed")).toBool());
    EXPECT_FALSE(o.value(QStringLiteral("htmlMode")).toBool()); // steps after the close do not run
}

TEST(Runner, TheBarsBoxesCanBeFilledIn) {
    const Outcome r =
        quillet({QStringLiteral("--size-box"), QStringLiteral("20"), QStringLiteral("--run"),
                 QStringLiteral("Combo1enter"), QStringLiteral("--output"), QStringLiteral("rtf")},
                QByteArray("abc"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // RTF gives font sizes in half-points, so 20 in the size box has to come out as 40.
    EXPECT_TRUE(r.out.contains("\\fs40")) << r.out.toStdString();
}

TEST(Runner, HelpListsTheOptions) {
    const Outcome r = quillet({QStringLiteral("--help")});
    EXPECT_EQ(r.status, 0);
    // Only the presence of each name is checked, so the wording of the help is free to change. The
    // checks do not stop at the first failure, and one run names all the missing options.
    for (const char* opt : {"--run", "--select", "--type", "--answer", "--button", "--pick-file",
                            "--pick-color", "--pick-printer", "--settings", "--locale", "--output",
                            "--json", "--size-box", "--font-box", "--list-commands"})
        EXPECT_TRUE(r.out.contains(opt)) << opt;
}

// The whole command table, as scripts see it: a command renamed, lost,
// moved to another menu, or given another caption or key shows here. When
// the change is meant, write the file anew with
//   build/quillet --list-commands > tests/app/commands.txt
TEST(Runner, ListsTheCommandTable) {
    const Outcome r = quillet({QStringLiteral("--list-commands")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The path is joined from string literals when compiling, so the file is found in the source
    // tree whatever folder the test is started from.
    QFile golden(QStringLiteral(QUILLET_SOURCE_DIR "/tests/app/commands.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QList<QByteArray> want = golden.readAll().split('\n');
    const QList<QByteArray> got = r.out.split('\n');
    // Goes to the end of the longer list, so a command added or lost at the very end shows as
    // well.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        // value() gives an empty array past the end, where indexing would be out of range. With 3
        // lines wanted and 4 printed, the fourth is compared with an empty one and reported.
        const QByteArray w = want.value(i), g = got.value(i);
        // Stops at the first difference, since one inserted line shifts all those after it. The
        // number counts from 1, as editors do.
        ASSERT_EQ(g.toStdString(), w.toStdString()) << "line " << i + 1;
    }
}

TEST(Runner, AnswersRunOutIntoCancel) {
    // Rates are asked again after every answer that is no number; once the
    // answers run out, Cancel ends the command.
    const Outcome r =
        quillet({QStringLiteral("--run"), QStringLiteral("settingskurs"),
                 QStringLiteral("--answer"), QStringLiteral("x"), QStringLiteral("--json")});
    EXPECT_EQ(r.status, 1); // the "not a number" box has the error icon
    const QJsonArray boxes =
        QJsonDocument::fromJson(r.out).object().value(QStringLiteral("boxes")).toArray();
    // The question answered with x, the error box, and the question again with no answer left. The
    // command ends there and does not go on to ask for another rate.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].toObject().value(QStringLiteral("answer")).toString(), QString());
}

TEST(Runner, ChecksTheSpelling) {
    // The dictionary belongs to the system, not to the source tree, so its absence skips the test
    // instead of failing it.
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/ru_RU.dic")))
        GTEST_SKIP() << "hunspell-ru is not installed (tools/deps.sh)";
    const Outcome r =
        quillet({QStringLiteral("--run"), QStringLiteral("formatspell"), QStringLiteral("--json")},
                QByteArray("Превет, как дила? Hello wrold."));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray boxes = o.value(QStringLiteral("boxes")).toArray();
    ASSERT_EQ(boxes.size(), 1);
    // The number in brackets matches the words listed, which stand in the order of the text,
    // Russian and English together.
    EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Слова с ошибками (3): Превет, дила, wrold"));
    EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("icon")).toString(),
              QStringLiteral("information"));
    // The check only reports; the document comes out as it went in.
    EXPECT_EQ(o.value(QStringLiteral("text")).toString(),
              QStringLiteral("Превет, как дила? Hello wrold."));
}

TEST(Runner, TheSaveQuestionBeforeNewIsAnsweredByButton) {
    // Each case pairs the button with the text expected afterwards: no drops the typed text and
    // leaves the new document empty, cancel keeps it. That the question comes at all shows that
    // text from standard input counts as unsaved.
    const struct {
        const char* button;
        const char* text;
    } cases[] = {{"no", ""}, {"cancel", "набранное"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const Outcome r = quillet({QStringLiteral("--run"), QStringLiteral("mnufilenewhtml"),
                                   QStringLiteral("--button"), QString::fromLatin1(c.button),
                                   QStringLiteral("--json")},
                                  QByteArray("набранное"));
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(o.value(QStringLiteral("text")).toString(), QString::fromUtf8(c.text));
        const QJsonArray boxes = o.value(QStringLiteral("boxes")).toArray();
        // Just the question: neither answer leads to a second box.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("text")).toString(),
                  QStringLiteral("Вы хотите сохранить документ?"));
    }
}
