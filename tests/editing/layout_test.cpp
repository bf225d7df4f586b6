/*
 * Checks the window's layout arithmetic as plain functions, with no window created. A window size
 * in twips goes through resizeGeometry, which raises it to the least allowed size and places the
 * document and the status line; documentPlace then corrects the document's place for a hidden bar
 * or status line. The two toggles take the present state and return the next, so feeding a result
 * back in must restore the start. The width also sets the gap in the status text, whose numbers
 * and dates follow the locale passed in.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

namespace {

// Passed explicitly wherever Russian output is expected, so the results do not depend on the
// machine's own locale.
const QLocale ru(QLocale::Russian, QLocale::Russia);

TEST(ResizeGeometry, PlacesDocumentAndStatusLineFromTheWindowSize) {
    // The smallest width at an ordinary height. The document gets 10815 - 100 = 10715 wide and
    // 6570 - 1260 = 5310 high, figures that the status text and toggle tests below use again.
    const layout::ResizeGeometry g = layout::resizeGeometry(10815, 6570);
    EXPECT_FALSE(g.snapped);
    EXPECT_EQ(g.width, 10815);
    EXPECT_EQ(g.height, 6570);
    EXPECT_EQ(g.documentWidth, 10715);
    // The height is optional, so the test must stop here when it is absent: reading an empty
    // optional is undefined.
    ASSERT_TRUE(g.documentHeight);
    EXPECT_EQ(*g.documentHeight, 5310);
    EXPECT_EQ(g.statusTop, 6570 - 255 - 700);
    EXPECT_EQ(g.statusWidth, 10615);
    EXPECT_EQ(g.gap, 53);
}

TEST(ResizeGeometry, SnapsBackToTheSmallestSize) {
    struct Case {
        int w, h;
        int snappedW, snappedH;
        // Whether a document height is returned at all. At a snapped height of 1261 there is none,
        // and the caller has no new height to apply; from 1262 on there is one.
        bool heightSet;
    };
    const Case cases[] = {
        {5000, 1000, 10815, 1261, false}, // both too small
        {10814, 6570, 10815, 6570, true}, // one twip too narrow
        {12000, 1260, 12000, 1261, false},
        {12000, 1261, 12000, 1261, false}, // exactly the least height: height untouched
        {12000, 1262, 12000, 1262, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const layout::ResizeGeometry g = layout::resizeGeometry(c.w, c.h);
        EXPECT_EQ(g.width, c.snappedW);
        EXPECT_EQ(g.height, c.snappedH);
        // One changed side is enough: 10814x6570 snaps for its width alone, while 12000x1261
        // already stands at the limit and does not.
        EXPECT_EQ(g.snapped, c.w != c.snappedW || c.h != c.snappedH);
        EXPECT_EQ(g.documentWidth, c.w - 100); // from the size given
        EXPECT_EQ(g.documentHeight.has_value(), c.heightSet);
        EXPECT_EQ(g.statusTop, c.snappedH - 955); // from the snapped size
        EXPECT_EQ(g.statusWidth, c.snappedW - 200);
    }
    // The pass that the snap starts again settles the document's width.
    EXPECT_EQ(layout::resizeGeometry(10815, 1261).documentWidth, 10715);
}

TEST(StatusGap, ResizeAndTimerDivideTheWidthDifferently) {
    // The same width gives 53 on a resize and 66 on the timer, because the timer's divisor is the
    // smaller one.
    EXPECT_EQ(layout::statusGap(10815, layout::kResizeGapDivisor), 53);
    EXPECT_EQ(layout::statusGap(10815, layout::kTimerGapDivisor), 66);
    // Rounded to the nearest whole number, not cut off: cutting would give 98.
    EXPECT_EQ(layout::statusGap(20000, layout::kResizeGapDivisor), 99); // 98.52
    EXPECT_EQ(layout::statusGap(0, layout::kResizeGapDivisor), 0);
}

TEST(StatusText, AtTheSmallestWidth) {
    // The 33 seconds are there to be dropped: the expected text ends in 14:05.
    const QDateTime now(QDate(2026, 12, 20), QTime(14, 5, 33));
    const QString expected = QStringLiteral("Длина =18,9 см  Высота(видимая) = 9,37 см") +
                             QString(53, QLatin1Char(' ')) +
                             QStringLiteral("Сегодня:  20.12.2026  Текущее время:  14:05");
    EXPECT_EQ(layout::statusText(10715, 5310, 53, now, ru), expected);
    // The timer's wider gap changes nothing else.
    EXPECT_EQ(
        layout::statusText(10715, 5310, 66, now, ru),
        QString(expected).replace(QString(53, QLatin1Char(' ')), QString(66, QLatin1Char(' '))));
}

TEST(StatusText, CentimetresByTheLocale) {
    struct Case {
        int twips;
        const char* ru;
        const char* c;
    };
    // At most two decimals, with trailing zeros dropped after rounding: 10715 twips come to about
    // 18.90 and read 18,9, while 1000000 needs both decimals.
    const Case cases[] = {
        {0, "0", "0"},
        {10715, "18,9", "18.9"},
        {5310, "9,37", "9.37"},
        {5669, "10", "10"},              // 9.9996 rounds to a whole number: no decimals
        {1134, "2", "2"},                // 2.0003
        {-850, "-1,5", "-1.5"},          // -1.4993
        {1000000, "1763,92", "1763.92"}, // no group separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        // The locale here is the constant at the top of the file; the struct's member of the same
        // name is reached only through the case.
        EXPECT_EQ(layout::centimetres(c.twips, ru), QString::fromUtf8(c.ru));
        EXPECT_EQ(layout::centimetres(c.twips, QLocale::c()), QString::fromUtf8(c.c));
    }
}

TEST(StatusText, DateAndTimeFollowTheLocale) {
    const QDateTime now(QDate(2026, 1, 2), QTime(9, 7, 0));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString text = layout::statusText(1000, 1000, 2, now, us);
    // The expected date is formatted by the same QLocale, so the test does not depend on how Qt's
    // locale data writes a US date.
    EXPECT_TRUE(text.contains(us.toString(now.date(), QLocale::ShortFormat))) << qPrintable(text);
    // The text takes the first five characters of the locale's long time, which is how 14:05:33
    // becomes 14:05 in Russian.
    EXPECT_TRUE(text.endsWith(QStringLiteral("Текущее время:  ") +
                              us.toString(now.time(), QLocale::LongFormat).left(5)))
        << qPrintable(text);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Длина =1.76 см  Высота(видимая) = 1.76 см  Сегодня:")))
        << qPrintable(text);
}

TEST(ViewToggles, StatusLineGivesAndTakesItsRoom) {
    // Hiding the status line hands its 255 twips to the document: 5310 + 255 = 5565.
    layout::StatusLineToggle off = layout::vievbar(true, true, 5310);
    EXPECT_FALSE(off.checked);
    EXPECT_FALSE(off.statusVisible);
    EXPECT_EQ(off.documentHeight, 5565);
    // Fed with its own result, the toggle must return exactly to 5310; any difference would build
    // up with each switch.
    layout::StatusLineToggle on =
        layout::vievbar(off.checked, off.statusVisible, off.documentHeight);
    EXPECT_TRUE(on.checked);
    EXPECT_TRUE(on.statusVisible);
    EXPECT_EQ(on.documentHeight, 5310);
}

TEST(ViewToggles, DocumentMovesIntoAndOutOfTheBarRow) {
    // Hiding the bar moves the document's top from 300 to 0 and adds the same 300 to its height,
    // so its lower edge stays at 5610.
    layout::ToolbarToggle off = layout::viewtools(true, 300, 5310);
    EXPECT_FALSE(off.checked);
    EXPECT_EQ(off.documentTop, 0);
    EXPECT_EQ(off.documentHeight, 5610);
    layout::ToolbarToggle on = layout::viewtools(off.checked, off.documentTop, off.documentHeight);
    EXPECT_TRUE(on.checked);
    EXPECT_EQ(on.documentTop, 300);
    EXPECT_EQ(on.documentHeight, 5310);
}

TEST(ViewToggles, ResizeKeepsTheRoomOfWhatIsHidden) {
    // 6570 high: the document is 5310 with both shown.
    const struct {
        bool bar, status;
        int top, height;
    } cases[] = {
        {true, true, 300, 5310},
        {false, true, 0, 5610},
        {true, false, 300, 5565},
        {false, false, 0, 5865},
    };
    for (const auto& c : cases) {
        // The height passed in assumes that both are shown, as resizeGeometry returns it. What is
        // hidden is added back: 300 for the bar and 255 for the status line, 5865 with neither.
        const layout::DocumentPlace p = layout::documentPlace(5310, c.bar, c.status);
        EXPECT_EQ(p.top, c.top) << c.bar << c.status;
        EXPECT_EQ(p.height, c.height) << c.bar << c.status;
    }
}

TEST(ResizeGeometry, TheSmallestSizeFitsTheScreen) {
    // A screen narrower and lower than the smallest window: the window may
    // shrink to the screen and no further.
    layout::ResizeGeometry g =
        layout::resizeGeometry(9000, 1000, layout::kStatusHeight, 10500, 1200);
    // Each limit is the lesser of the usual one and the screen: 10815 gives way to 10500, and 1261
    // to 1200.
    EXPECT_EQ(g.width, 10500);
    EXPECT_EQ(g.height, 1200);
    EXPECT_TRUE(g.snapped);
    // The snapped size must itself pass without a snap, or the resize it causes would snap again
    // without end.
    g = layout::resizeGeometry(10500, 1200, layout::kStatusHeight, 10500, 1200);
    EXPECT_FALSE(g.snapped);
    // A large screen changes nothing.
    EXPECT_EQ(layout::resizeGeometry(9000, 1000, layout::kStatusHeight, 30000, 20000).width, 10815);
}

TEST(Units, TwipsAndPixels) {
    EXPECT_EQ(layout::twipsToPixels(1440, 96), 96);
    EXPECT_EQ(layout::twipsToPixels(375, 96), 25);
    EXPECT_EQ(layout::twipsToPixels(315, 96), 21);
    // 375 * 144 / 1440 is 37.5, the halfway case.
    EXPECT_EQ(layout::twipsToPixels(375, 144), 38); // 37.5 rounds up
    EXPECT_EQ(layout::pixelsToTwips(96, 96), 1440);
    // A resolution of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(layout::pixelsToTwips(10, 0), 0);
}

} // namespace
