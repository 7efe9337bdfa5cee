#pragma once

#include <ctime>
#include <functional>

#include "core/services.h"

namespace glint {

// The local time of day that the clocks show, from the time the player goes by (the system's, or
// a test's).
class PlayerClock : public Clock {
public:
    explicit PlayerClock(std::function<std::time_t()> now) : now_(std::move(now)) {}
    TimeOfDay now() override {
        const std::time_t t = now_();
        std::tm local{};
        ::localtime_r(&t, &local);
        return {local.tm_hour, local.tm_min, local.tm_sec, 0};
    }

private:
    std::function<std::time_t()> now_;
};

}  // namespace glint
