#pragma once

#include <random>

#include "core/services.h"

namespace glint {

// The local time of day from the system clock.
class SystemClock : public Clock {
public:
    TimeOfDay now() override;
};

// A Mersenne Twister, seeded once when the program starts.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    double next() override;

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

}  // namespace glint
