// The transformations end to end: the program's headless runner as a
// process, the document on standard input or in a file.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "runquillet.h"

#include <gtest/gtest.h>

namespace {

using Outcome = RunOutcome;
// Input defaults to empty for the runs that name a file to open instead.
RunOutcome quillet(const QStringList& args, const QByteArray& input = {}) {
    return runQuillet(args, input);
}

// False when the file can't be opened or the write is short. The QFile closes on return, so the
// data is written out before a caller starts the process.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A settings file with the DOS recode and the preposition option as given.
QByteArray settings(bool dosToWin, bool tie) {
    auto flag = [](bool on) { return on ? QByteArray("#TRUE#") : QByteArray("#FALSE#"); };
    // The options are told apart by position: the DOS recode is on the fifth line and the
    // preposition option on the sixth, while the other lines stay the same in every test.
    return "16777215\r\n0\r\n0\r\n#FALSE#\r\n" + flag(dosToWin) + "\r\n" + flag(tie) +
           "\r\n\"\"\r\n";
}

} // namespace

class TransformRunner : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own directory, which is removed with it.
    QTemporaryDir dir;
    // Every call writes to the same path, so a later call in one test replaces the earlier
    // settings. A failed write is recorded by EXPECT_TRUE, but the path is still returned.
    QString settingsFile(bool dosToWin, bool tie) {
        const QString path = dir.filePath(QStringLiteral("settings"));
        EXPECT_TRUE(writeFile(path, settings(dosToWin, tie)));
        return path;
    }
};

TEST_F(TransformRunner, Syllables) {
    Outcome r = quillet({"--run", "formatdrob"}, QByteArray("мама кошка"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("ма=ма кош=ка\n"));

    // With the second flag on, the prepositions are tied as well as the syllables split. дом has a
    // single vowel and stays whole.
    r = quillet({"--settings", settingsFile(false, true), "--run", "formatdrob"},
                QByteArray("в дом с котом"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("в_дом с_ко=том\n"));
}

TEST_F(TransformRunner, StatisticsBox) {
    // The input break becomes two characters and the final one is dropped, so the count is 8 + 2 +
    // 3 = 13, less one blank 12.
    const Outcome r = quillet({"--run", "formatstat", "--json"}, QByteArray("один два\nтри\n"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray boxes = o.value("boxes").toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toObject().value("title").toString(), QStringLiteral("Статистика"));
    EXPECT_EQ(boxes[0].toObject().value("icon").toString(), QStringLiteral("information"));
    EXPECT_EQ(boxes[0].toObject().value("text").toString(),
              QStringLiteral("Символов - 13\rСимволов(без пробелов) - 12\rСлов - 3\rАбзацев - 2"));
    EXPECT_EQ(o.value("text").toString(), QStringLiteral("один два\r\nтри"));
}

TEST_F(TransformRunner, CipherRoundTrip) {
    const QByteArray text = "  Шифр:\tодин  два\nтри ";
    // The text has 22 characters with a single line feed, which makes 23 in the document.
    const qsizetype length = QString::fromUtf8(text).size() + 1; // the line break counts two
    // The arguments act in order: cipher, select, cipher again. The selection runs from 0 to 29,
    // six past the original length, and the second pass must give the original text back.
    const Outcome r = quillet({"--run", "formatfichishifr", "--select",
                               QStringLiteral("0,%1").arg(length + 6), "--run", "formatfichishifr"},
                              text);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("  Шифр:\tодин  два\r\nтри \n"));
}

TEST_F(TransformRunner, AutocodeOnAnOpenedDosFile) {
    const QString file = dir.filePath(QStringLiteral("dos.txt"));
    // "Добро пожаловать в город" in CP866: the file is read as CP866, with
    // the option on or off, and the recode finds nothing to do.
    ASSERT_TRUE(writeFile(
        file,
        "\x84\xae\xa1\xe0\xae \xaf\xae\xa6\xa0\xab\xae\xa2\xa0\xe2\xec \xa2 \xa3\xae\xe0\xae\xa4"));
    for (const bool on : {true, false}) {
        const Outcome r =
            quillet({file, "--settings", settingsFile(on, false), "--output", "text"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray("Добро пожаловать в город\n"));
    }

    // "дом" alone is too short to tell its code page: it reads as
    // Windows-1251, and the recode turns it back.
    ASSERT_TRUE(writeFile(file, "\xa4\xae\xac"));
    Outcome r = quillet({file, "--settings", settingsFile(true, false), "--output", "text"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("дом\n"));
    // With the option off the file stays as read.
    r = quillet({file, "--settings", settingsFile(false, false), "--output", "text"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(r.out, QByteArray("дом\n"));
    // And the command converts it by hand.
    r = quillet({file, "--settings", settingsFile(false, false), "--run", "formatcodeDOS"});
    EXPECT_EQ(r.out, QByteArray("дом\n"));
}
