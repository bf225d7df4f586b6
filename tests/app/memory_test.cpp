// Out of memory, the document at hand is never lost: a file the memory
// cannot hold is refused before it is read, and a command that runs out
// part way leaves the document as it was. The limit is set in a child
// process (this program again), so that the tests around it keep theirs.
#include "formfixture.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

constexpr char kChildVariable[] = "QUILLET_MEMORY_CHILD";

// The address space this process uses now, in bytes.
qint64 addressSpace() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

// AddressSanitizer maps terabytes of shadow memory, more than any limit on
// the address space lets a program start with.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(OutOfMemory, TheDocumentSurvivesInAChildUnderALimit) {
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "this is the child";
    if (kSanitized)
        GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OutOfMemoryChild.*")});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(OutOfMemoryChild, RefusedOpenAndFailedReplaceKeepTheDocument) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs in a child process under a memory limit";
    QTemporaryDir dir;
    // A file of 300 MB (sparse: it costs the disk nothing) needs several
    // times that as a document.
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(300) << 20));
    }
    ScriptedServices ui;
    Form1 w(ui);
    ASSERT_TRUE(w.load({}));
    const QString text = QStringLiteral("несохранённый текст ") + QString(1'000'000, u'а');
    w.tb().setText(text);

    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(addressSpace() + (qint64(700) << 20));
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);

    ui.buttons << MsgResult::No; // the save question: let the document go
    ui.files << big;
    ASSERT_TRUE(w.runCommand(QStringLiteral("mnufileopen")));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.startsWith(
        QStringLiteral("Недостаточно памяти, чтобы открыть файл «%1»").arg(big)))
        << ui.boxes.last().text.toStdString();
    EXPECT_EQ(w.tb().text(), text);

    // 40 MB of empty lines looks small, but each line is a paragraph: it
    // is refused once read, before the document changes.
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    writeFile(lines, QByteArray(40 << 20, '\n'));
    ui.buttons << MsgResult::No;
    ui.files << lines;
    const qsizetype before = ui.boxes.size();
    ASSERT_TRUE(w.runCommand(QStringLiteral("mnufileopen")));
    ASSERT_GT(ui.boxes.size(), before);
    EXPECT_TRUE(ui.boxes.last().text.startsWith(
        QStringLiteral("Недостаточно памяти, чтобы открыть файл «%1»").arg(lines)))
        << ui.boxes.last().text.toStdString();
    EXPECT_EQ(w.tb().text(), text);

    // Every "а" a thousand letters long: some 2 GB of text, which the
    // limit does not allow.
    const qsizetype boxes = ui.boxes.size();
    ui.answers << QStringLiteral("а") << QString(1000, u'б');
    ASSERT_TRUE(w.runCommand(QStringLiteral("editreplace")));
    ASSERT_GT(ui.boxes.size(), boxes);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Недостаточно памяти, чтобы выполнить команду. "
                                                   "Документ оставлен как был."));
    EXPECT_EQ(w.tb().text(), text);
}
