// The window as a new user meets it on a real desktop: a dark theme, the
// keyboard after a box, the bars and their way back, access keys in a
// Latin layout, a status line that keeps still, dialogs that start on
// what they change.
#include "formfixture.h"

#include "app/formatbar.h"
#include "platform/documentedit.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTest>
#include <QTextCursor>

namespace {

// A theme's dark palette, set for the whole program as a platform theme
// or a style sets it.
QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(240, 240, 240);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    return p;
}

struct AppPalette {
    QPalette old = QApplication::palette();
    explicit AppPalette(const QPalette& p) { QApplication::setPalette(p); }
    ~AppPalette() { QApplication::setPalette(old); }
    AppPalette(const AppPalette&) = delete;
    AppPalette& operator=(const AppPalette&) = delete;
};

// Pixels of the document's page, as drawn: how many are near the colour c.
int pixelsNear(const QImage& img, const QColor& c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) <
                60)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(FormFixture, ThePageAndItsTextAlwaysContrast) {
    const AppPalette dark(darkPalette());
    showWindow();
    QFont big = tb().document()->defaultFont();
    big.setPointSize(28);
    tb().document()->setDefaultFont(big);
    setDocument(QStringLiteral("ЖЖЖЖ ЖЖЖЖ"));
    tb().select(0, 0);
    QWidget* page = tb().widget()->viewport();
    const auto drawn = [&] {
        QCoreApplication::processEvents();
        return page->grab(QRect(0, 0, page->width(), page->height() / 3)).toImage();
    };

    // The white page of the settings, under a theme whose text is light.
    QImage img = drawn();
    EXPECT_GT(pixelsNear(img, Qt::white), img.width() * img.height() / 2);
    EXPECT_GT(pixelsNear(img, Qt::black), 200) << "no dark text on the white page";

    // A dark page chosen by the user gets light text.
    tb().setBackColor(0x800000); // navy, in blue-green-red order
    img = drawn();
    EXPECT_GT(pixelsNear(img, Qt::white), 200) << "no light text on the navy page";
    EXPECT_LT(pixelsNear(img, Qt::black), 50);

    // A colour the text carries stays as it is.
    tb().setBackColor(0xFFFFFF);
    tb().select(0, tb().length());
    tb().setSelColor(0x0000FF); // red
    tb().select(0, 0);
    img = drawn();
    EXPECT_GT(pixelsNear(img, Qt::red), 200);
    EXPECT_LT(pixelsNear(img, Qt::black), 50);
}

TEST_F(FormFixture, TheColourDialogStartsOnWhatItChanges) {
    // Cancelled each time: what the dialog held when it opened stays.
    tb().setBackColor(0x336699);
    ui.cd().color = 0;
    run(QStringLiteral("ViewColorBack"));
    EXPECT_EQ(ui.cd().color, 0x336699u);
    EXPECT_EQ(tb().backColor(), 0x336699u);

    setDocument(QStringLiteral("ab"));
    tb().select(1, 1);
    tb().setSelColor(0x00AA00);
    tb().select(1, 1);
    run(QStringLiteral("formatselfontcolor"));
    EXPECT_EQ(ui.cd().color, 0x00AA00u);
    // Text with no colour of its own starts on the page's text colour:
    // white on this dark page, black on a white one.
    tb().select(0, 1);
    run(QStringLiteral("formatselfontcolor"));
    EXPECT_EQ(ui.cd().color, 0xFFFFFFu);
    tb().setBackColor(0xFFFFFF);
    run(QStringLiteral("formatselfontcolor"));
    EXPECT_EQ(ui.cd().color, 0u);
}

TEST_F(FormFixture, EncodingsAndLineBreaksAreOneOfMany) {
    for (const char* name : {"setcode", "setbreak"}) {
        QMenu* menu = form->menuFor(QString::fromLatin1(name));
        ASSERT_TRUE(menu) << name;
        const QList<QAction*> items = menu->actions();
        ASSERT_GE(items.size(), 2) << name;
        QActionGroup* group = items[0]->actionGroup();
        ASSERT_TRUE(group) << name;
        EXPECT_TRUE(group->isExclusive());
        for (QAction* a : items) {
            EXPECT_EQ(a->actionGroup(), group) << name;
            EXPECT_TRUE(a->isCheckable());
        }
        // Each choice, and the same one twice: exactly it is checked.
        for (QAction* a : items)
            for (int twice = 0; twice < 2; ++twice) {
                run(a->objectName());
                for (QAction* b : items)
                    EXPECT_EQ(b->isChecked(), a == b) << a->objectName().toStdString();
            }
    }
    // Menus of independent switches keep their check boxes.
    for (QAction* a : form->menuFor(QStringLiteral("settings"))->actions())
        EXPECT_FALSE(a->actionGroup()) << a->objectName().toStdString();
}

TEST_F(FormFixture, EscInTheBarGoesBackToTheText) {
    showWindow();
    setDocument(QStringLiteral("ab"));
    tb().select(1, 0);
    FormatBar* bar = form->formatBar();
    QWidget* size = bar->sizeBox()->lineEdit();
    QWidget* places[] = {size, bar->fontBox(), bar->button(QStringLiteral("Command13"))};
    for (QWidget* w : places) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus()) << w->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), tb().widget()) << w->metaObject()->className();
    }
    // With exit by Esc on, Esc in the bar still only leaves the bar; the
    // text has what was typed, and the window stays.
    run(QStringLiteral("setprogexit"));
    size->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), tb().widget());
    QTest::keyClick(tb().widget(), Qt::Key_X);
    EXPECT_EQ(tb().text().toUpper(), QStringLiteral("AXB"));
}
