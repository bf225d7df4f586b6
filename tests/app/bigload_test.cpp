// A big text opened in a shown window goes in behind its first screen:
// meanwhile the view reads but takes no keys, a command waits for the
// rest, and once it is in the document is the file's text exactly, saved
// as read.
#include "formfixture.h"
#include "testfiles.h"
#include "text/cp1251.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Some five million characters in lines broken every way a file breaks
// them, with one line longer than a piece that goes in at a time.
QString bigText() {
    static const char16_t* const breaks[] = {u"\r\n", u"\n", u"\r", u"\r\n"};
    QString t;
    for (int i = 0; t.size() < 5'000'000; ++i) {
        t += QStringLiteral("строка %1 ").arg(i);
        if (i == 7000)
            t += QString(700'000, u'ж');
        t += QStringView(breaks[i % 4]);
    }
    t += u"конец";
    return t;
}

} // namespace

class BigLoad : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        showWindow();
        text = bigText();
        file = path(QStringLiteral("big.txt"));
        writeFile(file, cp1251::encode(text));
        ui.files << file;
        run(QStringLiteral("mnufileopen"));
    }
    QString expected() const {
        QString t = text;
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n')
            .replace(u'\n', QStringLiteral("\r\n"));
    }
    QString text, file;
};

TEST_F(BigLoad, TheViewReadsWhileTheRestGoesInAndTheTextEndsWhole) {
    ASSERT_TRUE(tb().isLoading());
    EXPECT_TRUE(tb().widget()->isReadOnly());
    const int partial = tb().document()->characterCount();
    EXPECT_LT(partial, text.size());
    // A key meanwhile changes nothing.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("ж"));
    QApplication::sendEvent(tb().widget(), &key);
    EXPECT_EQ(tb().document()->characterCount(), partial);
    while (tb().isLoading())
        QApplication::processEvents();
    EXPECT_FALSE(tb().widget()->isReadOnly());
    EXPECT_EQ(tb().text(), expected());
    EXPECT_FALSE(form->unsavedChanges());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(BigLoad, ACommandWaitsForTheRest) {
    ASSERT_TRUE(tb().isLoading());
    run(QStringLiteral("editselectall"));
    EXPECT_FALSE(tb().isLoading());
    EXPECT_EQ(tb().selLength(), expected().size());
    // Saved as read: the file's text in its own encoding, every break the
    // one the file had most of, and no break after the last line, as in
    // the file.
    const QString out = path(QStringLiteral("out.txt"));
    ui.files << out;
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(readAll(out), cp1251::encode(expected()));
}

TEST_F(BigLoad, ClosingMidwayAsksNothing) {
    ASSERT_TRUE(tb().isLoading());
    form->close();
    EXPECT_TRUE(form->isClosed());
    EXPECT_TRUE(ui.boxes.isEmpty());
}
