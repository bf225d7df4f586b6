#pragma once
// The program's one pseudo-random generator, uniform in [0, 1).
#include <cstdint>
#include <random>

class Random {
public:
    Random() : engine_(0x5eedu) {}
    double next() { return dist_(engine_); }
    void seed(std::uint64_t s) { engine_.seed(s); }
    void seedFromClock();
    // A whole number in [0, n), from one draw.
    int below(int n) { return static_cast<int>(next() * n); }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};
