/*
 * Supplies the real clock and random source: local wall time with milliseconds, and doubles in [0,
 * 1) from a 64-bit Mersenne Twister.
 */
#include "window/system_services.h"

#include <chrono>
#include <ctime>

namespace glint {

TimeOfDay SystemClock::now() {
    const auto nowPoint = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(nowPoint.time_since_epoch()).count() % 1000;
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

double SeededRandom::next() { return dist_(engine_); }

}  // namespace glint
