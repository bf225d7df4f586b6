// The Help menu and the about box, through the commands as the window runs
// them, with scripted services.
#include "about/commands.h"
#include "about/effects.h"
#include "about/form2.h"
#include "about/icon.h"
#include "about/links.h"
#include "commandfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

namespace {

// Red sits in the low byte and blue in the third, so 0x800000 becomes QColor(0, 0, 128). The about
// functions give their colours in this order, while QColor takes red first.
QColor bgr(quint32 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed when f
// goes out of scope, so it is complete on disk once the call returns.
void writeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

// The events go straight to w at its point (2, 2), with no search for the widget under the
// pointer. Qt still hands a mouse event that w does not accept on to its parent. The release names
// no held buttons, as Qt reports it once the last button is up.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The colour of the gradient at a pixel column, below every label: the
// last line drawn there is the one of counter 15x + 14.
QColor gradientAt(const QImage& img, int x) {
    // Image pixels are read with widget coordinates, which holds while one widget pixel is one
    // image pixel.
    return img.pixelColor(x, img.height() - 8);
}
QColor expectedGradient(int channel, int x) {
    return bgr(
        about::channelColor(channel, about::gradientIntensity(x * about::kTwipsPerPixel + 14)));
}

} // namespace

TEST(AboutLinks, AddressesAreTheBuildSettingsShownAsTheyAre) {
    EXPECT_EQ(about::authorName(), QStringLiteral("Команда Quillet"));
    // The two addresses depend on the build, so they are only required to be there; later tests
    // compare against these functions and not against fixed text.
    EXPECT_FALSE(about::webAddress().isEmpty());
    EXPECT_FALSE(about::mailAddress().isEmpty());
    EXPECT_EQ(about::mailLink(), QStringLiteral("mailto:") + about::mailAddress() +
                                     QStringLiteral("?subject=Quillet%201.0"));
}

// The files are created from the lowest priority to the highest, and earlier ones stay in place.
// Each lookup therefore shows that the new file wins over those already there: other, then share,
// then bin.
TEST(AboutLinks, HelpDocumentIsLookedForBesideTheProgramFirst) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString share = root.filePath(QStringLiteral("share/quillet"));
    const QString other = root.filePath(QStringLiteral("other/quillet"));
    QDir().mkpath(bin);
    QDir().mkpath(share);
    QDir().mkpath(other);
    const QStringList dataDirs{share, other};

    // Found nowhere: the launcher is still asked for the file beside the program.
    EXPECT_EQ(about::helpDocumentPath(bin, dataDirs), bin + QStringLiteral("/help.htm"));
    writeFile(other + QStringLiteral("/help.htm"));
    EXPECT_EQ(about::helpDocumentPath(bin, dataDirs), other + QStringLiteral("/help.htm"));
    writeFile(share + QStringLiteral("/help.htm"));
    EXPECT_EQ(about::helpDocumentPath(bin, dataDirs), share + QStringLiteral("/help.htm"));
    writeFile(bin + QStringLiteral("/help.htm"));
    EXPECT_EQ(about::helpDocumentPath(bin, dataDirs), bin + QStringLiteral("/help.htm"));
    // A folder of that name is no help document.
    QTemporaryDir second;
    // mkpath makes a directory called help.htm, so a lookup that only asked whether the path
    // exists would wrongly stop here.
    QDir().mkpath(second.filePath(QStringLiteral("help.htm")));
    EXPECT_EQ(about::helpDocumentPath(second.path(), dataDirs),
              share + QStringLiteral("/help.htm"));
}

TEST(AboutEffects, IntensityIsCounterOverTwentyRoundedHalfToEven) {
    // The halves decide the rounding: 10 / 20 = 0.5 goes to 0, 30 / 20 = 1.5 to 2, 50 / 20 = 2.5
    // back to 2, and 5090 / 20 = 254.5 to 254. The counter 5101 gives 255.05, which still fits a
    // colour byte.
    const std::pair<int, int> cases[] = {{0, 0},      {9, 0},      {10, 0},    {11, 1}, {14, 1},
                                         {29, 1},     {30, 2},     {50, 2},    {70, 4}, {5090, 254},
                                         {5100, 255}, {5101, 255}, {4979, 249}};
    for (auto [counter, intensity] : cases)
        EXPECT_EQ(about::gradientIntensity(counter), intensity) << "counter " << counter;
}

TEST(AboutEffects, ChannelsAndTheirColours) {
    // A draw from 0 up to 1 is split into three equal parts, in the order green, red, blue. The
    // values lie just beside 1/3 and 2/3, so the exact borders are left open.
    EXPECT_EQ(about::channelFromDraw(0.0), about::Green);
    EXPECT_EQ(about::channelFromDraw(0.3333), about::Green);
    EXPECT_EQ(about::channelFromDraw(0.34), about::Red);
    EXPECT_EQ(about::channelFromDraw(0.6666), about::Red);
    EXPECT_EQ(about::channelFromDraw(0.67), about::Blue);
    EXPECT_EQ(about::channelFromDraw(0.999999), about::Blue);
    EXPECT_EQ(about::fullChannelColor(about::Green), 0x00FF00u);
    EXPECT_EQ(about::fullChannelColor(about::Red), 0x0000FFu);
    EXPECT_EQ(about::fullChannelColor(about::Blue), 0xFF0000u);
    EXPECT_EQ(about::channelColor(about::Red, 0), 0u);
    // The intensity is put into the channel's own byte: 128 is 0x80, and blue is the third byte.
    EXPECT_EQ(about::channelColor(about::Blue, 128), 0x800000u);
}

TEST(AboutEffects, HiddenMessageNumberIsTheDrawTimesAMillionCutDown) {
    EXPECT_EQ(about::hiddenMessageDrawNumber(0.0), 0);
    // The half keeps the product away from a whole number, so a tiny floating-point error cannot
    // turn 191261 into 191260.
    EXPECT_EQ(about::hiddenMessageDrawNumber(191261.5 / 1e6), 191261);
    // 999999.9 is cut down, not rounded, so the number stays below a million.
    EXPECT_EQ(about::hiddenMessageDrawNumber(0.9999999), 999999);
}

class AboutCommandTest : public CommandFixture {
protected:
    // Null until the command has opened the box, and also if the owned window is of another class.
    Form2* box() { return qobject_cast<Form2*>(window.ownedWindow(QStringLiteral("Form2"))); }
    // Runs a Help command by its name. The list stays in a local variable while c is used, because
    // c may point into it. A failed ASSERT ends only choose, so tests check the result themselves.
    void choose(const QString& name) {
        const QList<Command> list = aboutCommands();
        const Command* c = findCommand(list, name);
        ASSERT_NE(c, nullptr);
        run(c->run);
    }
};

TEST_F(AboutCommandTest, LinksGoToTheLauncherAndShowNothingOfTheirOwn) {
    choose(QStringLiteral("helpsite"));
    choose(QStringLiteral("helpmail"));
    choose(QStringLiteral("helpdoc"));
    ASSERT_EQ(ui.launches.size(), 3);
    for (const LaunchRecord& l : ui.launches)
        EXPECT_EQ(l.kind, QStringLiteral("shell"));
    EXPECT_EQ(ui.launches[0].target, about::webAddress());
    EXPECT_EQ(ui.launches[1].target, about::mailLink());
    // The test program has no help.htm beside it or installed: the launcher
    // is asked for the one beside the program all the same, and the
    // command says nothing.
    EXPECT_EQ(ui.launches[2].target, about::helpDocumentPath());
    EXPECT_TRUE(ui.launches[2].target.endsWith(QStringLiteral("/help.htm")));
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(tb.text(), QString());
}

TEST_F(AboutCommandTest, AboutBoxIsModelessAdoptedAndBroughtForward) {
    // Copying the generator lets the test count draws: two copies that started equal give the same
    // next value if they have been advanced equally often.
    const Random before = state.random;
    choose(QStringLiteral("helpabout"));
    Form2* w = box();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->parentWidget(), window.widget());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("О программе"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // At 15 twips to a pixel, 4980 / 15 = 332 and 3195 / 15 = 213.
    EXPECT_EQ(w->size(), QSize(332, 213)); // 4980 x 3195 twips
    // Equal minimum and maximum sizes keep the user from resizing the box.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowIcon().isNull());

    // One draw from the program's generator, which is not seeded first.
    Random expected = before;
    expected.next();
    EXPECT_EQ(state.random.next(), expected.next());

    // Chosen again while open: the same window, no new draw.
    Random again = state.random;
    // A draw made here would put state.random one step ahead of the copy, and the comparison below
    // would fail.
    choose(QStringLiteral("helpabout"));
    EXPECT_EQ(box(), w);
    EXPECT_EQ(state.random.next(), again.next());
}

TEST_F(AboutCommandTest, LabelsHoldTheirTextsAndLinksOpenLikeTheMenu) {
    choose(QStringLiteral("helpabout"));
    Form2* w = box();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->label1()->text(), QStringLiteral("Автор Quillet - Команда Quillet"));
    EXPECT_EQ(w->label3()->text(), QStringLiteral("Quillet 1.0  текстовый редактор под windows. "));
    EXPECT_EQ(w->label4()->text(), about::webAddress());
    EXPECT_EQ(w->label5()->text(), about::mailAddress());
    EXPECT_FALSE(w->image1()->pixmap().isNull());
    EXPECT_EQ(w->label4()->cursor().shape(), Qt::PointingHandCursor);
    for (QWidget* l : {static_cast<QWidget*>(w->label1()), static_cast<QWidget*>(w->label4()),
                       static_cast<QWidget*>(w->label5())})
        EXPECT_TRUE(w->rect().contains(l->geometry())) << l->objectName().toStdString();

    click(w->label4());
    click(w->label5());
    // The right click is the third one, yet only two launches may be recorded.
    click(w->label4(), Qt::RightButton); // only the left button opens
    ASSERT_EQ(ui.launches.size(), 2);
    EXPECT_EQ(ui.launches[0].target, about::webAddress());
    EXPECT_EQ(ui.launches[1].target, about::mailLink());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(AboutCommandTest, HiddenMessageOnlyAtItsNumber) {
    // A box of the test's own, so that load can be given chosen draws instead of one from the
    // generator. As a local it is destroyed before its parent window, which is therefore never
    // left to delete it.
    Form2 w(ui, state, window.widget());
    // 191260.5 and 191262.5 give the numbers on either side of the one that shows the message, so
    // a match that is off by one in either direction is caught.
    for (double r : {0.0, 191260.5 / 1e6, 191262.5 / 1e6, 0.5, 0.9999999})
        w.load(r);
    EXPECT_TRUE(ui.boxes.isEmpty());
    w.load(191261.5 / 1e6);
    ASSERT_EQ(ui.boxes.size(), 1);
    const BoxRecord& b = ui.boxes[0];
    EXPECT_EQ(b.kind, QStringLiteral("message"));
    EXPECT_EQ(b.title, QStringLiteral("Пасхальное яйцо"));
    EXPECT_EQ(b.icon, MsgIcon::Information);
    EXPECT_TRUE(b.text.contains(QStringLiteral("Команда Quillet")));
    EXPECT_EQ(b.answer, QStringLiteral("ok"));
}

TEST_F(AboutCommandTest, PaintingDrawsTheGradientAndKeepsTheCounterBetweenOpenings) {
    choose(QStringLiteral("helpabout"));
    Form2* w = box();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->counter(), 0);

    // The very first painting: Label3 black, then the gradient.
    const QImage first = w->grab().toImage();
    // A full painting leaves the counter at 5101, one past 5100, the counter at which the
    // intensity reaches exactly 255.
    EXPECT_EQ(w->counter(), 5101);
    const int c1 = w->colorChoice();
    ASSERT_GE(c1, 1);
    ASSERT_LE(c1, 3);
    EXPECT_EQ(w->label3Color(), 0u);
    // 331 is the last column of the 332-pixel box. Column 0 is not quite black: its counter 14
    // gives 14 / 20 = 0.7, rounded to 1.
    for (int x : {0, 1, 100, 200, 331})
        EXPECT_EQ(gradientAt(first, x), expectedGradient(c1, x)) << "x " << x;

    // Any later painting gives Label3 the full colour of its channel.
    w->grab();
    EXPECT_EQ(w->label3Color(), about::fullChannelColor(w->colorChoice()));

    // Closed and opened again: the same window, shown anew, the counter kept.
    w->close();
    EXPECT_FALSE(w->isVisible());
    // Copied only after the paintings above, because each of them also uses the generator.
    const Random before = state.random;
    choose(QStringLiteral("helpabout"));
    EXPECT_EQ(box(), w);
    EXPECT_TRUE(w->isVisible());
    Random expected = before;
    expected.next();
    EXPECT_EQ(state.random.next(), expected.next()); // the hidden-message draw again
    EXPECT_EQ(w->counter(), 5101);
    w->grab();
    // Black belongs to the first painting of the window object, not to the first after each
    // opening.
    EXPECT_EQ(w->label3Color(), about::fullChannelColor(w->colorChoice()));
}

TEST_F(AboutCommandTest, KeysAndClicksRepaintInTheColourLabel3Gets) {
    choose(QStringLiteral("helpabout"));
    Form2* w = box();
    ASSERT_NE(w, nullptr);
    // Uses up the very first painting, which would leave Label3 black whatever the channel.
    w->grab();

    // The channel is read before the repaint and compared after it. A painting otherwise chooses a
    // channel itself, so an equal value, tried over several keys and buttons, shows that the
    // choice made by the input is kept.
    auto checkEffect = [&](const char* what) {
        SCOPED_TRACE(what);
        const int c = w->colorChoice();
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 3);
        EXPECT_EQ(w->label3Color(), about::fullChannelColor(c));
        // The repaint that follows draws in the channel just chosen.
        const QImage img = w->grab().toImage();
        EXPECT_EQ(w->colorChoice(), c);
        for (int x : {0, 150, 331})
            EXPECT_EQ(gradientAt(img, x), expectedGradient(c, x)) << "x " << x;
    };
    for (int key : {Qt::Key_A, Qt::Key_Space, Qt::Key_F5}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        checkEffect("key");
    }
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        click(w, b);
        checkEffect("mouse");
    }
    EXPECT_TRUE(ui.launches.isEmpty());
}

TEST_F(AboutCommandTest, ClicksOverTheLabelsOrThePictureAreNotOnTheBackground) {
    // Label3 works as the detector: it is black after the first painting, and no channel's full
    // colour is 0, so an effect that ran would show.
    Form2 w(ui, state, window.widget());
    w.grab(); // the very first painting leaves Label3 black
    ASSERT_EQ(w.label3Color(), 0u);
    for (QWidget* over : {static_cast<QWidget*>(w.label1()), static_cast<QWidget*>(w.label3()),
                          static_cast<QWidget*>(w.image1())}) {
        // A label has to keep the click to itself, since Qt would pass an unaccepted one on to the
        // box and start the effect there.
        click(over);
        EXPECT_EQ(w.label3Color(), 0u) << over->objectName().toStdString();
    }
    click(&w);
    EXPECT_EQ(w.label3Color(), about::fullChannelColor(w.colorChoice()));
}

TEST_F(AboutCommandTest, EffectsSeedTheGeneratorFromTheTimeOfDay) {
    Form2 w(ui, state, window.widget());
    QTime now(14, 5, 33, 250);
    // The clock reads now by reference, so assigning to now changes the time the next effect sees.
    w.setClock([&now] { return now; });
    // Builds the generator the box should have: the seed is the milliseconds since midnight, for
    // 14:05:33.250 the number 50733250.
    auto seededAt = [](QTime t) {
        Random r;
        r.seed(static_cast<std::uint64_t>(t.msecsSinceStartOfDay()));
        return r;
    };

    // A painting seeds the generator and draws once for the colour.
    w.grab();
    Random expected = seededAt(now);
    // This makes the one colour draw on the copy too, so both generators should then stand at the
    // same place.
    const int channel = about::chooseChannel(expected);
    EXPECT_EQ(w.colorChoice(), channel);
    EXPECT_EQ(state.random.next(), expected.next());

    // A key seeds it (twice) and draws once: at the same moment, the same colour.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    // The comparison above took an extra value from state.random; seeding anew on the key makes
    // that irrelevant.
    QCoreApplication::sendEvent(&w, &key);
    expected = seededAt(now);
    // Stands for the single colour draw. A second seeding from the same moment leaves no trace,
    // but a second draw would shift the next value.
    expected.next();
    EXPECT_EQ(w.colorChoice(), channel);
    EXPECT_EQ(state.random.next(), expected.next());

    // Other moments bring every colour.
    QSet<int> seen;
    // Sixty neighbouring seeds are tried, one for each millisecond, and between them they must
    // reach all three channels.
    for (int ms = 0; ms < 60; ++ms) {
        now = QTime(9, 30, 0, ms);
        click(&w);
        seen.insert(w.colorChoice());
    }
    EXPECT_EQ(seen, (QSet<int>{about::Green, about::Red, about::Blue}));
}

// Every text of the box stands out from the gradient under it by 4.5:1, in
// each of the three colours and at the very first painting, when the
// effects would make the description black.
TEST_F(AboutCommandTest, TextsAreReadableOverTheGradientInEveryColour) {
    Form2 w(ui, state, window.widget());
    int ms = 0;
    w.setClock([&ms] { return QTime(10, 0, 0, ms); });
    QSet<int> seen;
    // Four cases are wanted: the first painting and the three channels. The limit of 200 ends the
    // loop if a channel never comes, and the last check then fails.
    for (; ms < 200 && seen.size() < 4; ++ms) {
        const bool first = seen.isEmpty();
        const QImage img = w.grab().toImage();
        // The first painting is recorded as 0 and not by its channel, so that channel is still
        // checked later with its ordinary Label3 colour.
        if (!first && seen.contains(w.colorChoice()))
            continue;
        seen.insert(first ? 0 : w.colorChoice());
        for (ColourLabel* label : {w.label1(), w.label3(), static_cast<ColourLabel*>(w.label4()),
                                   static_cast<ColourLabel*>(w.label5())}) {
            SCOPED_TRACE(label->objectName().toStdString() + " channel " +
                         std::to_string(w.colorChoice()));
            const QRect r = label->geometry();
            int drawn = 0;
            for (int x = r.left(); x <= r.right(); ++x) {
                // The gradient changes only from column to column, so the row below the labels
                // gives the background behind the text at the same x.
                const QColor under = gradientAt(img, x);
                // drawnColorAt counts from the label's left edge, while x counts from the box's.
                const QColor text = label->drawnColorAt(x - r.left());
                ASSERT_GE(about::contrastRatio(text, under), about::kMinContrast) << "x " << x;
                // Only pixels of exactly the text colour count; the blended edges of smoothed
                // letters do not.
                for (int y = r.top(); y <= r.bottom(); ++y)
                    drawn += img.pixelColor(x, y) == text;
            }
            EXPECT_GT(drawn, 5); // the text is there, in those colours
        }
    }
    EXPECT_EQ(seen, (QSet<int>{0, about::Green, about::Red, about::Blue}));
}

TEST(AboutEffects, ReadableColoursStayNearTheWantedOne) {
    // Already readable: kept. Not readable: lightened over dark, darkened
    // over light, only as far as needed.
    EXPECT_EQ(about::readableOn(Qt::white, Qt::black), QColor(Qt::white));
    // Blue is already at its full 255 here, so getting lighter means raising the other channels,
    // which is why red must leave 0.
    const QColor onDark = about::readableOn(QColor(0, 0, 255), QColor(0, 0, 40));
    EXPECT_GT(onDark.red(), 0);
    EXPECT_GE(about::contrastRatio(onDark, QColor(0, 0, 40)), 4.5);
    // The upper bound shows that lightening stops soon after 4.5 is reached and does not run on to
    // white.
    EXPECT_LT(about::contrastRatio(onDark, QColor(0, 0, 40)), 5.5);
    const QColor onLight = about::readableOn(QColor(0, 255, 255), QColor(0, 255, 0));
    EXPECT_LT(onLight.green(), 255);
    EXPECT_GE(about::contrastRatio(onLight, QColor(0, 255, 0)), 4.5);
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
    // possible.
    EXPECT_NEAR(about::contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
}

// From the keyboard alone: Tab reaches the two links, Enter opens them, Esc
// plays the colour effect and then closes the box.
TEST_F(AboutCommandTest, KeyboardReachesTheLinksAndEscCloses) {
    choose(QStringLiteral("helpabout"));
    Form2* w = box();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // Keyboard focus follows only in the active window, so the focusWidget checks need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Starting from the box itself makes the first Tab land on the first link.
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->label4());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->label5());
    // Enter on the keypad has a key code of its own, apart from Return, and must open a link as
    // well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(ui.launches.size(), 2);
    EXPECT_EQ(ui.launches[0].target, about::webAddress());
    EXPECT_EQ(ui.launches[1].target, about::mailLink());

    for (LinkLabel* link : {w->label4(), w->label5()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(link);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Link);
        EXPECT_EQ(a->text(QAccessible::Name), link->text());
        EXPECT_TRUE(a->state().focusable);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Dialog);

    // A colour that belongs to no channel, so the check after Esc can tell that the effect really
    // ran before the box closed.
    w->label3()->setTextColor(0x123456);
    // The key is sent to the focused link, not to the box, so it also has to get from the link to
    // its parent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(w->label3Color(), about::fullChannelColor(w->colorChoice()));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ui.launches.size(), 2);
}

// A link redrawn for its focus frame keeps the colours the box shows: the
// gradient under it is not painted anew in another colour.
TEST_F(AboutCommandTest, FocusFrameKeepsTheColoursShown) {
    Form2 w(ui, state, window.widget());
    int ms = 0;
    // Every reading of the clock moves it on a millisecond, so a repaint that chose again would
    // use a new seed and could not keep one colour over twelve rounds except by luck.
    w.setClock([&ms] { return QTime(11, 0, 0, ms++); });
    w.grab();
    const int shown = w.colorChoice();
    for (int i = 0; i < 12; ++i) {
        // The focus events are sent by hand, so the window need not be active and the real focus
        // does not move. Odd rounds use Label4, even ones Label5.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QCoreApplication::sendEvent(i % 2 ? w.label4() : w.label5(), &in);
        QCoreApplication::sendEvent(i % 2 ? w.label4() : w.label5(), &out);
        w.grab();
        EXPECT_EQ(w.colorChoice(), shown) << i;
    }
    w.grab(); // a painting of its own chooses again
    QSet<int> later;
    // No focus event comes before these paintings, so each chooses for itself; twelve of them must
    // show at least two colours.
    for (int i = 0; i < 12; ++i) {
        w.grab();
        later.insert(w.colorChoice());
    }
    EXPECT_GT(later.size(), 1);
}

TEST(AboutIcon, HasEverySizeFromTheResources) {
    const QIcon icon = quilletIcon();
    ASSERT_FALSE(icon.isNull());
    // A QIcon made of pictures does not enlarge them, so getting the full size back means that a
    // picture at least that large is there.
    for (int size : {16, 32, 48, 256}) {
        const QPixmap p = icon.pixmap(QSize(size, size));
        EXPECT_EQ(p.size(), QSize(size, size)) << size;
    }
    // The icon is not a blank square.
    const QImage img = icon.pixmap(QSize(48, 48)).toImage();
    // Comparing the centre with a corner is enough to rule out a picture of one flat colour.
    EXPECT_NE(img.pixelColor(24, 24), img.pixelColor(0, 0));
}
