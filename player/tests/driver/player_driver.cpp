// Runs glintboard-player with a clock of its own, for the end-to-end tests of the schedule:
//
//   glint_player_driver START SPEED [player arguments...]
//
// The player's time starts at START (seconds since the epoch) and runs SPEED times as fast as the
// real one; the schedule is looked at every 20 ms. "started" is printed on stdout once the first
// show is on.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "player/player_program.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: glint_player_driver START SPEED [player arguments...]\n", stderr);
        return 64;
    }
    const double start = std::strtod(argv[1], nullptr);
    const double speed = std::strtod(argv[2], nullptr);
    const auto begun = std::chrono::steady_clock::now();
    glint::PlayerHooks hooks;
    hooks.now = [=] {
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - begun;
        return static_cast<std::time_t>(start + real.count() * speed);
    };
    hooks.scheduleCheck = std::chrono::milliseconds(20);
    hooks.started = [](glint::Form1&) {
        std::puts("started");
        std::fflush(stdout);
    };
    std::vector<char*> args{argv[0]};
    for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return glint::runPlayer(static_cast<int>(args.size()) - 1, args.data(), hooks);
}
