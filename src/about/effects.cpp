#include "about/effects.h"

#include "platform/random.h"

#include <cmath>

namespace about {

int channelFromDraw(double r) {
    return static_cast<int>(std::floor(r * 3)) + 1;
}

int chooseChannel(Random& random) {
    return channelFromDraw(random.next());
}

int gradientIntensity(int counter) {
    int whole = counter / 20;
    const int rest = counter % 20;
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

void seedFromTimeOfDay(Random& random, QTime now) {
    random.seed(static_cast<std::uint64_t>(now.msecsSinceStartOfDay()));
}

} // namespace about
