/*
 * Reseeds the generator from the high-resolution clock's current tick count.
 */
#include "platform/random.h"

#include <chrono>

void Random::seedFromClock() {
    seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}
