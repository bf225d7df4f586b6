// The transformations in the real main window, reached by their keys.
#include "formfixture.h"

#include <QTest>

class TransformInForm1 : public FormFixture {
protected:
    void SetUp() override {
        // The base SetUp runs before showWindow, so the window is already shown when a test body
        // starts sending keys.
        FormFixture::SetUp();
        showWindow();
    }
};

TEST_F(TransformInForm1, CipherKeyIsOffInHtmlDocumentsStatisticsKeyIsNot) {
    ui.buttons << MsgResult::No;
    run(QStringLiteral("mnufilenewhtml"));
    setDocument(QStringLiteral("<p>слово</p>"));
    QTest::keyClick(tb().widget(), Qt::Key_F7);
    EXPECT_EQ(tb().text(), QStringLiteral("<p>слово</p>"));
    QTest::keyClick(tb().widget(), Qt::Key_F8);
    // ASSERT ends the test here on a wrong count, because the next line reads boxes[0].
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Статистика"));

    run(QStringLiteral("mnufilenew"));
    setDocument(QStringLiteral("слово"));
    QTest::keyClick(tb().widget(), Qt::Key_F7);
    EXPECT_NE(tb().text(), QStringLiteral("слово"));
    // Selects the whole text, so the second F7 works on everything the first one produced and
    // restores слово.
    tb().select(0, tb().length());
    QTest::keyClick(tb().widget(), Qt::Key_F7);
    EXPECT_EQ(tb().text(), QStringLiteral("слово"));
}
