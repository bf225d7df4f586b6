#pragma once
// The main window's geometry and status line as plain arithmetic. All
// sizes are twips (1/1440 inch); the window converts them to pixels at the
// screen's real resolution when it applies them to its widgets.
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <climits>
#include <optional>

namespace layout {

// The window at start and its smallest size.
inline constexpr int kWindowWidth = 10695;
inline constexpr int kWindowHeight = 6570;
inline constexpr int kMinWidth = 10815;
inline constexpr int kMinHeight = 1261;

// The document control at start.
inline constexpr int kDocumentTop = 300;
inline constexpr int kDocumentWidth = 10695;
inline constexpr int kDocumentHeight = 6075;

// The status line at start; its text is right-aligned.
inline constexpr int kStatusTop = 6440;
inline constexpr int kStatusWidth = 8895;
inline constexpr int kStatusHeight = 255;

// The formatting bar: every button is this size, at top 0.
inline constexpr int kButtonWidth = 375;
inline constexpr int kButtonHeight = 315;
// How far the document moves when the bar's row is given to it or taken.
inline constexpr int kToolbarRow = 300;

// Blanks in the status line's gap: the window width divided by one of
// these, rounded half to even. Resize and the timer use different ones.
inline constexpr int kResizeGapDivisor = 203;
inline constexpr int kTimerGapDivisor = 163;
// The status line refreshes this often.
inline constexpr int kTimerIntervalMs = 15000;

// Twips to centimetres, as the status line shows them.
inline constexpr double kTwipsPerCm = 566.92;

// Twips to device pixels at dpi dots per inch, rounded to the nearest.
int twipsToPixels(int twips, double dpi);
// Device pixels back to twips (used for the outer size the window reports).
int pixelsToTwips(int pixels, double dpi);

// What one pass of Resize sets, given the window's outer size W by H.
struct ResizeGeometry {
    // The size the window must have: W and H snapped up to the smallest
    // size. When it differs from the size given, the window resizes itself
    // and the pass runs again with that size.
    int width = 0;
    int height = 0;
    bool snapped = false;
    // The document's width: W - 100 from the size given.
    int documentWidth = 0;
    // The document's height, H - 1260, set only when H > 1261; otherwise
    // the document keeps the height it had.
    std::optional<int> documentHeight;
    // The status line, placed from the snapped size.
    int statusTop = 0;
    int statusWidth = 0;
    // Blanks in the status text's gap, from the snapped width.
    int gap = 0;
};
// The smallest size is never more than the room the screen has for the
// window (screenWidth by screenHeight, frame included), so that a window
// on a small or magnified screen can still be brought within it.
ResizeGeometry resizeGeometry(int width, int height, int statusHeight = kStatusHeight,
                              int screenWidth = INT_MAX, int screenHeight = INT_MAX);

// What the view options make of the document's place: a hidden bar gives
// the document its row, a hidden status line its height.
struct DocumentPlace {
    int top = 0;
    int height = 0;
};
DocumentPlace documentPlace(int resizeHeight, bool barShown, bool statusShown,
                            int statusHeight = kStatusHeight);

// The gap of blanks for a window width and one of the divisors above.
int statusGap(int windowWidth, int divisor);

// A length in twips as centimetres rounded to two decimals (half to even),
// written by the locale with no trailing zeros and no group separators.
QString centimetres(int twips, const QLocale& locale);

// The status line's text for the document's size in twips, the gap of
// blanks and the moment shown: the locale's short date and the first five
// characters of the locale's time.
QString statusText(int documentWidth, int documentHeight, int gap, const QDateTime& now,
                   const QLocale& locale = QLocale());

// The status line turned on or off (vievbar): the check mark and the
// line's visibility invert, and the document takes or gives back its room.
struct StatusLineToggle {
    bool checked = false;
    bool statusVisible = false;
    int documentHeight = 0;
};
StatusLineToggle vievbar(bool checked, bool statusVisible, int documentHeight,
                         int statusHeight = kStatusHeight);

// The formatting bar's row turned on or off (viewtools): the check mark
// inverts and the document moves into or out of the bar's row. The bar
// itself stays where it is.
struct ToolbarToggle {
    bool checked = false;
    int documentTop = 0;
    int documentHeight = 0;
};
ToolbarToggle viewtools(bool checked, int documentTop, int documentHeight);

} // namespace layout
