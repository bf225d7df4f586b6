// Long passes that the user stops: a Cancel pressed while a big file is
// read or a big text is sorted leaves the document exactly as it was, and
// nobody is told of a failure the user asked for.
#include "formfixture.h"
#include "testfiles.h"
#include "text/cp1251.h"

#include <QFile>

namespace {

// A document that takes its time: several megabytes in many lines, read in
// more than one piece.
QByteArray slowDocument() {
    QByteArray out;
    for (int i = 0; out.size() < (9 << 20); ++i)
        out += "строка " + QByteArray::number(i % 977) + "\r\n";
    return out;
}

} // namespace

class Cancel : public FormFixture {
protected:
    // The window with a formatted document of its own, saved under a name.
    void documentBefore() {
        setDocument(QStringLiteral("прежний текст\r\nвторая строка"));
        tb().select(0, 7);
        tb().setSelBold(true);
        tb().select(3, 4);
        ui.files << path(QStringLiteral("before.rtf"));
        run(QStringLiteral("mnufilesave"));
        ui.boxes.clear();
        rtf = tb().textRTF();
        title = form->windowTitle();
    }
    void expectDocumentBefore() {
        EXPECT_EQ(tb().textRTF(), rtf);
        EXPECT_EQ(tb().text(), QStringLiteral("прежний текст\r\nвторая строка"));
        EXPECT_EQ(tb().selStart(), 3);
        EXPECT_EQ(tb().selLength(), 4);
        EXPECT_EQ(form->windowTitle(), title);
        EXPECT_EQ(state().documentPath, path(QStringLiteral("before.rtf")));
        EXPECT_FALSE(form->unsavedChanges());
        EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes[0].text.toStdString();
    }
    QByteArray rtf;
    QString title;
};

TEST_F(Cancel, OpeningABigFileStoppedAtAnyStageChangesNothing) {
    const QString big = path(QStringLiteral("big.txt"));
    writeFile(big, cp1251::encode(QString::fromUtf8(slowDocument())));
    documentBefore();
    // Step 1 falls in the read; step 2 in the read's next piece or in the
    // decoding that follows it.
    for (int at : {1, 2}) {
        ui.cancelAtStep << at;
        ui.files << big;
        run(QStringLiteral("mnufileopen"));
        ASSERT_FALSE(ui.progress.isEmpty());
        EXPECT_TRUE(ui.progress.last().cancelled) << at;
        expectDocumentBefore();
    }
    // Not cancelled, the same file opens.
    ui.files << big;
    run(QStringLiteral("mnufileopen"));
    EXPECT_FALSE(ui.progress.last().cancelled);
    EXPECT_EQ(ui.progress.last().label, QStringLiteral("Открытие файла…"));
    EXPECT_EQ(state().documentPath, big);
    EXPECT_TRUE(tb().text().startsWith(QStringLiteral("строка 0\r\nстрока 1\r\n")));
}

TEST_F(Cancel, SortingStoppedLeavesTheTextAndTheSelection) {
    documentBefore();
    tb().select(0, tb().length());
    ui.cancelAtStep << 1;
    run(QStringLiteral("toolsAZ"));
    EXPECT_TRUE(ui.progress.last().cancelled);
    EXPECT_EQ(ui.progress.last().label, QStringLiteral("Сортировка строк…"));
    EXPECT_EQ(tb().selStart(), 0);
    EXPECT_EQ(tb().selLength(), tb().length());
    tb().select(3, 4);
    expectDocumentBefore();
    // Without a Cancel the lines are sorted.
    tb().select(0, tb().length());
    run(QStringLiteral("toolsAZ"));
    EXPECT_TRUE(tb().text().startsWith(QStringLiteral("вторая строка\r\nпрежний текст")));
}

TEST_F(Cancel, ATextToolOnALongTextStoppedChangesNothing) {
    // Long enough for the tool to run on the side with its box.
    QString text;
    while (text.size() < 300'000)
        text += QStringLiteral("Строка текста\r\n");
    const struct {
        const char* command;
        const char* label;
    } cases[] = {{"formatregup", "Обработка текста…"}, {"formatcodeDOS", "Перекодировка…"}};
    for (const auto& c : cases) {
        setDocument(text);
        ui.cancelAtStep << 1;
        run(QString::fromLatin1(c.command));
        EXPECT_TRUE(ui.progress.last().cancelled) << c.command;
        EXPECT_EQ(ui.progress.last().label, QString::fromUtf8(c.label));
        EXPECT_EQ(tb().text(), text) << c.command;
        // Not cancelled, the tool does its work.
        run(QString::fromLatin1(c.command));
        EXPECT_NE(tb().text(), text) << c.command;
    }
}
