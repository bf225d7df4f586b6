/*
 * Arithmetic behind the about box's colours. A draw becomes a channel, a counter becomes an
 * intensity, and the two make a packed colour; the contrast functions then find a readable tint
 * for text over it. The generator passed in is the one piece of state touched.
 */
#include "about/effects.h"

#include "platform/random.h"

#include <cmath>

namespace about {

// A draw of 0.5 gives floor(1.5) + 1 = 2, red.
int channelFromDraw(double r) {
    return static_cast<int>(std::floor(r * 3)) + 1;
}

int chooseChannel(Random& random) {
    return channelFromDraw(random.next());
}

int gradientIntensity(int counter) {
    int whole = counter / 20;
    const int rest = counter % 20;
    // Counter 30 leaves 10 over an odd 1 and rounds up to 2; 50 leaves 10 over an even 2 and stays
    // at 2.
    if (rest > 10 || (rest == 10 && whole % 2 == 1))
        ++whole;
    return whole;
}

quint32 channelColor(int channel, int intensity) {
    const auto v = static_cast<quint32>(qBound(0, intensity, 255));
    switch (channel) {
    case Green:
        return v << 8;
    case Red:
        return v;
    case Blue:
        return v << 16;
    default:
        return 0;
    }
}

int hiddenMessageDrawNumber(double r) {
    return static_cast<int>(std::floor(r * 1000000.0));
}

quint32 gradientColumnColor(int channel, int x) {
    // Column 0 ends at twip 14, intensity 1; from column 340 on the clamp holds 5100, intensity
    // 255.
    const int last = qBound(0, x * kTwipsPerPixel + kTwipsPerPixel - 1, kGradientLast);
    return channelColor(channel, gradientIntensity(last));
}

double relativeLuminance(const QColor& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background) {
    if (contrastRatio(wanted, background) >= kMinContrast)
        return wanted;
    auto mix = [&](const QColor& to, int step) {
        auto m = [&](int a, int b) { return a + (b - a) * step / 64; };
        return QColor(m(wanted.red(), to.red()), m(wanted.green(), to.green()),
                      m(wanted.blue(), to.blue()));
    };
    // Small steps come first, so the first hit is the least change. At step 64 the mix is pure
    // white or black, and the better of them reaches about 4.58 even on the worst background.
    for (int step = 1; step <= 64; ++step)
        for (const QColor& to : {QColor(Qt::white), QColor(Qt::black)})
            if (const QColor c = mix(to, step); contrastRatio(c, background) >= kMinContrast)
                return c;
    return relativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

void seedFromTimeOfDay(Random& random, QTime now) {
    random.seed(static_cast<std::uint64_t>(now.msecsSinceStartOfDay()));
}

} // namespace about
