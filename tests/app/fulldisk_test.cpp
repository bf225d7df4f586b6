// Saves onto a disk that runs full: the old file stays byte for byte, the
// user is told, and the document still counts as unsaved.
#include "formfixture.h"
#include "testfiles.h"

#include "app/settings.h"
#include "tinydisk.h"

#include <QFile>

// The parameter is the file name, whose ending picks the format to save in.
class FullDisk : public FormFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FullDisk, SaveKeepsTheOldFileAndTheDocumentUnsaved) {
    TinyDisk disk(64);
    // Where the small disk cannot be mounted, the test is skipped with the reason.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString p = disk.path(QString::fromLatin1(GetParam()));
    const QByteArray old(20000, 'o');
    writeFile(p, old);
    // Far more text than the 20000 bytes already there: 200000 letters, one byte each in
    // Windows-1251, so the new contents cannot fit.
    setDocument(QString(200000, u'я'));
    ui.files << p;
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(readAll(p), old);
    // A single file left means that the failed save also removed whatever it had begun to write.
    EXPECT_EQ(disk.files().size(), 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(
        ui.boxes[0].text.startsWith(QStringLiteral("Не удалось записать файл «%1»").arg(p)));
    EXPECT_TRUE(ui.boxes[0].text.endsWith(QStringLiteral("на диске не осталось места")));
    EXPECT_TRUE(state().savedText.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullDisk, ::testing::Values("old.txt", "old.rtf"));

TEST_F(FormFixture, FullDiskKeepsTheOldSettingsFile) {
    TinyDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString p = disk.path(QStringLiteral("settings"));
    Settings s;
    s.euroRate = 90;
    ASSERT_TRUE(saveSettings(p, s));
    const QByteArray old = readAll(p);
    // Fill the disk to its last byte.
    QFile fill(disk.path(QStringLiteral("fill")));
    // Unbuffered, so each write reaches the disk at once and the loop sees the failure that ends
    // it.
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (fill.write(QByteArray(4096, 'f')) > 0) {
    }
    fill.close();

    ScriptedServices ui2;
    Form1 w(ui2);
    Form1::StartOptions o;
    o.settingsPath = p;
    ASSERT_TRUE(w.load(o));
    // A changed rate makes the new settings differ from the old file, so an overwrite would show
    // in the byte comparison.
    w.state().dollarRate = 100;
    w.close();
    EXPECT_EQ(readAll(p), old);
    ASSERT_EQ(ui2.boxes.size(), 1);
    EXPECT_TRUE(ui2.boxes[0].text.startsWith(QStringLiteral("Не удалось записать файл настроек")));
    EXPECT_TRUE(ui2.boxes[0].text.endsWith(QStringLiteral("на диске не осталось места")));
}
