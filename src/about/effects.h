#pragma once
// The arithmetic of the about box's colour effects and hidden message,
// apart from any widget so that it can be checked on its own.
#include <QColor>
#include <QTime>
#include <QtGlobal>

class Random;

namespace about {

// The colour choice: 1 green, 2 red, 3 blue.
enum Channel { Green = 1, Red = 2, Blue = 3 };

// The gradient runs the drawing counter over 0 to 5100 (twips), one
// vertical line per step; afterwards the counter holds 5101.
inline constexpr int kGradientLast = 5100;
inline constexpr int kCounterAfterDrawing = kGradientLast + 1;
// The about box's drawing unit is the twip; 15 of them make one pixel
// at the 96 logical dots per inch the layout works in.
inline constexpr int kTwipsPerPixel = 15;
// The number whose draw shows the hidden message.
inline constexpr int kHiddenMessageNumber = 191261;

// floor(r * 3) + 1 for a draw r in [0, 1).
int channelFromDraw(double r);
// A fresh draw from the generator, as a channel.
int chooseChannel(Random& random);
// The nearest whole number to counter / 20, halves to the even neighbour.
int gradientIntensity(int counter);
// The colour with the channel at the intensity and the other two at 0,
// in blue-green-red order (0x00BBGGRR).
quint32 channelColor(int channel, int intensity);
inline quint32 fullChannelColor(int channel) {
    return channelColor(channel, 255);
}
// floor(r * 1 000 000) for a draw r in [0, 1).
int hiddenMessageDrawNumber(double r);
// The effects seed the generator from the time of day, in seconds to the
// millisecond (the seed is the count of milliseconds since midnight).
void seedFromTimeOfDay(Random& random, QTime now);

// The gradient's colour in pixel column x of the window: the last of the
// twip lines drawn into that column, 0x00BBGGRR.
quint32 gradientColumnColor(int channel, int x);

// Readability of text over the gradient, as the usual accessibility
// guidelines measure it: relative luminance (0 black to 1 white) and the
// contrast ratio of two colours (1 to 21).
inline constexpr double kMinContrast = 4.5;
double relativeLuminance(const QColor& c);
double contrastRatio(const QColor& a, const QColor& b);
// `wanted` where it stands out from `background` by kMinContrast; else the
// least mix of it with white or with black that does. One of the two
// always reaches it.
QColor readableOn(const QColor& wanted, const QColor& background);

} // namespace about
