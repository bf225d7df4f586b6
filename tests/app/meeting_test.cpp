// The window as a new user meets it on a real desktop: a dark theme, the
// keyboard after a box, the bars and their way back, access keys in a
// Latin layout, a status line that keeps still, dialogs that start on
// what they change.
#include "formfixture.h"

#include "app/accesskeys.h"
#include "app/formatbar.h"
#include "app/layout.h"
#include "app/statusline.h"
#include "document/documentedit.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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

TEST(LayoutLetters, AKeyStandsForItsLettersInBothLayouts) {
    const struct {
        quint32 scanCode;
        int key;
        char latin;
        char16_t russian;
    } cases[] = {
        {38, Qt::Key_A, 'a', u'ф'}, // by its X key code, in the Latin layout
        {38, 0x424, 'a', u'ф'},     // the same key in the Russian layout (Ф)
        {0, Qt::Key_D, 'd', u'в'},  // no key code: the Latin letter
        {0, 0x412, 'd', u'в'},      // no key code: the Russian letter (В)
        {49, Qt::Key_QuoteLeft, '`', u'ё'},
        {60, Qt::Key_Period, '.', u'ю'},
    };
    for (const auto& c : cases) {
        const LayoutLetters l = layoutLetters(c.scanCode, c.key);
        EXPECT_EQ(l.latin, QChar(c.latin)) << c.scanCode << ' ' << c.key;
        EXPECT_EQ(l.russian, QChar(c.russian)) << c.scanCode << ' ' << c.key;
    }
    EXPECT_TRUE(layoutLetters(0, Qt::Key_F5).latin.isNull());
    // The letter typed goes first, then the same key in the other layout.
    const QStringList texts = {QStringLiteral("&Файл"), QStringLiteral("&Dos"),
                               QStringLiteral("&Вид"), QStringLiteral("A && &B")};
    EXPECT_EQ(accessKeyChoice(texts, QStringLiteral("d"), layoutLetters(40, Qt::Key_D)), 1);
    EXPECT_EQ(accessKeyChoice(texts, QStringLiteral("a"), layoutLetters(38, Qt::Key_A)), 0);
    EXPECT_EQ(accessKeyChoice(texts, QStringLiteral("в"), layoutLetters(40, 0x412)), 2);
    EXPECT_EQ(accessKeyChoice(texts, QStringLiteral("b"), layoutLetters(56, Qt::Key_B)), 3);
    EXPECT_EQ(accessKeyChoice(texts, QStringLiteral("q"), layoutLetters(24, Qt::Key_Q)), -1);
}

TEST_F(FormFixture, AccessKeysWorkByTheirKeysInTheLatinLayout) {
    showWindow();
    QMenuBar* bar = form->menuBar();
    // A key as the Latin layout gives it: the Latin letter, the key's code.
    const auto press = [](QWidget* to, int key, const char* text, quint32 code,
                          Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods, code, 0, 0, QString::fromLatin1(text));
        QApplication::sendEvent(to, &e);
        QKeyEvent up(QEvent::KeyRelease, key, mods, code, 0, 0, QString::fromLatin1(text));
        QApplication::sendEvent(to, &up);
        QCoreApplication::processEvents();
    };
    for (const quint32 code : {40u, 0u}) { // with the key's code, and without
        // Alt with the key of В opens «Вид», from the document.
        press(tb().widget(), Qt::Key_D, "d", code, Qt::AltModifier);
        QMenu* view = form->menuFor(QStringLiteral("view"));
        ASSERT_EQ(bar->activeAction(), view->menuAction()) << code;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        // In the open menu the key of С chooses «Строка состояния».
        const bool shown = form->isChecked(QStringLiteral("vievbar"));
        press(QApplication::activePopupWidget(), Qt::Key_C, "c", code ? 54 : 0, Qt::NoModifier);
        EXPECT_NE(form->isChecked(QStringLiteral("vievbar")), shown) << code;
        EXPECT_FALSE(view->isVisible());
    }
}

namespace {

// The first and last columns of a picture that hold dark (text) pixels.
std::pair<int, int> inkColumns(const QImage& img) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

TEST_F(FormFixture, TheStatusLinesPartsKeepTheirPlaces) {
    showWindow();
    auto* line = form->findChild<StatusLine*>(QStringLiteral("Label1"));
    ASSERT_TRUE(line);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The gaps of a resize and of a timer tick, and numbers of other widths.
    const QString texts[] = {
        layout::statusText(10715, 6075, 53, now, russian),
        layout::statusText(10715, 6075, 66, now, russian),
        layout::statusText(10700, 6000, 53, now, russian),
    };
    QList<std::pair<int, int>> places;
    for (const QString& t : texts) {
        line->setText(t);
        QCoreApplication::processEvents();
        // Drawn on the window's grey, as the user sees it.
        places << inkColumns(line->parentWidget()->grab(line->geometry()).toImage());
    }
    ASSERT_GE(places[0].first, 0);
    for (const auto& p : places) {
        EXPECT_EQ(p.first, places[0].first) << "the size part moved";
        EXPECT_EQ(p.second, places[0].second) << "the date part moved";
    }
}
