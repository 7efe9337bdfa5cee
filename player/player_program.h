#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace glint {

class Form1;
class SystemCalls;

// What tests and benchmarks change in a run of the player.
struct PlayerHooks {
    // The time that the schedule and the clocks go by; the system's when empty.
    std::function<std::time_t()> now;
    // How often the schedule is looked at.
    std::chrono::milliseconds scheduleCheck{1000};
    // False: no guardian process, so that a test sees what the player's own shut-down does.
    bool guardian = true;
    // The system calls of the privileged start; the real ones when null.
    SystemCalls* systemCalls = nullptr;
    // Runs once the first show is on and the event loop is about to start.
    std::function<void(Form1&)> started;
};

// The whole life of glintboard-player: command line, ports, privilege, guardian, the window model
// without a window, what plays, and the one shut-down that every way of ending goes through.
int runPlayer(int argc, char** argv, const PlayerHooks& hooks = {});

}  // namespace glint
