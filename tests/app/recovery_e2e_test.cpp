// Recovery end to end: a window killed with SIGKILL leaves its document,
// and the next start gives it back, formatting and all, unsaved.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs recovery_child on a data folder of the test's choosing. The writer, the second start and
// the restorer all get the same folder, so they meet in one recovery folder and stay out of the
// user's real one.
class Child {
public:
    Child(const QString& dataHome, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p_.setProcessEnvironment(env);
        p_.start(QStringLiteral(RECOVERY_CHILD), args);
    }
    // A failed ASSERT leaves the test early, and a writer child runs until it is killed, so the
    // destructor has to end it and wait for it.
    ~Child() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // The child's next line of output, or empty after the timeout.
    QByteArray line(int ms = 30000) {
        // Output can arrive in pieces, so this loops until a whole line is there. The timeout
        // holds for each wait, not for the sum of them; a child that exits without a line also
        // ends the loop.
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(ms))
                return {};
        return p_.readLine().trimmed();
    }
    QProcess& process() { return p_; }

private:
    QProcess p_;
};

// Looks for a recovery folder both one and two levels below the data folder, since the path may
// have an organisation part above the application's. A folder that does not exist adds nothing.
QStringList recoveryFiles(const QString& dataHome) {
    QStringList out;
    QDir d(dataHome);
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir r(d.filePath(sub));
        for (const QString& app : r.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            out << QDir(r.filePath(app) + QStringLiteral("/recovery"))
                       .entryList(QDir::Files | QDir::Hidden);
        out << QDir(r.filePath(QStringLiteral("recovery"))).entryList(QDir::Files | QDir::Hidden);
    }
    return out;
}

} // namespace

TEST(RecoveryEndToEnd, AKilledWindowsDocumentComesBack) {
    QTemporaryDir home;
    const QString text = QStringLiteral("Съешь же ещё этих мягких французских булок");
    const QString word = QStringLiteral("мягких");

    Child writer(home.path(), {QStringLiteral("type"), text, word});
    // The child prints this only when no copy is pending, so from here on the files can be
    // counted.
    ASSERT_EQ(writer.line(), QByteArray("written"))
        << writer.process().readAllStandardError().toStdString();
    EXPECT_EQ(recoveryFiles(home.path()).size(), 2); // the copy and its lock

    // While the writer runs, another start leaves its copy alone.
    {
        Child other(home.path(), {QStringLiteral("start"), QStringLiteral("yes")});
        const QJsonObject o = QJsonDocument::fromJson(other.line()).object();
        EXPECT_TRUE(o.value(QStringLiteral("boxes")).toArray().isEmpty());
        EXPECT_TRUE(o.value(QStringLiteral("text")).toString().isEmpty());
        // Its exit must be complete before the count below, or its own clean-up could still be
        // under way.
        other.process().waitForFinished();
    }
    EXPECT_EQ(recoveryFiles(home.path()).size(), 2);

    writer.process().kill(); // SIGKILL: nothing of the window's own runs
    ASSERT_TRUE(writer.process().waitForFinished());
    // QProcess reports a process ended by a signal as CrashExit.
    EXPECT_EQ(writer.process().exitStatus(), QProcess::CrashExit);

    Child restorer(home.path(), {QStringLiteral("start"), QStringLiteral("yes")});
    const QJsonObject o = QJsonDocument::fromJson(restorer.line()).object();
    const QJsonArray boxes = o.value(QStringLiteral("boxes")).toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].toString().startsWith(
        QStringLiteral("Найден несохранённый документ (без имени, ")));
    EXPECT_EQ(o.value(QStringLiteral("text")).toString(), text);
    EXPECT_TRUE(o.value(QStringLiteral("unsaved")).toBool());
    const QJsonArray bold = o.value(QStringLiteral("bold")).toArray();
    // One entry for each character: the word starts at 18 and has six letters, so 18 to 23 are
    // bold and the rest are not.
    ASSERT_EQ(bold.size(), text.size());
    const qsizetype at = text.indexOf(word);
    for (qsizetype i = 0; i < text.size(); ++i)
        EXPECT_EQ(bold[i].toBool(), i >= at && i < at + word.size()) << i;
    ASSERT_TRUE(restorer.process().waitForFinished());
    // The child returns 3 if its window refused to close.
    EXPECT_EQ(restorer.process().exitCode(), 0);
    // Closed: nothing is left behind.
    EXPECT_TRUE(recoveryFiles(home.path()).isEmpty())
        << recoveryFiles(home.path()).join(u' ').toStdString();
}
