#pragma once

#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/frames.h"
#include "core/state.h"

namespace glint::test {

// A clock that shows whatever the test sets, and counts how often it is read.
class FakeClock : public Clock {
public:
    TimeOfDay now() override {
        ++reads;
        return time;
    }
    void set(int hour, int minute, int second, int millisecond = 0) {
        time = {hour, minute, second, millisecond};
    }

    TimeOfDay time{};
    int reads = 0;
};

// Numbers from a script first, then from a seeded generator; counts every draw.
class TestRandom : public RandomSource {
public:
    double next() override {
        ++draws;
        if (!script.empty()) {
            const double u = script.front();
            script.pop_front();
            return u;
        }
        return dist_(engine_);
    }
    void seed(std::uint64_t value) { engine_.seed(value); }

    std::deque<double> script;
    int draws = 0;

private:
    std::mt19937_64 engine_{12345};
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

class CountingRegisters : public Registers {
public:
    void nulreg() override { ++nulregs; }
    int nulregs = 0;
};

class NoDialogs : public Dialogs {
public:
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    void message(const std::string&, const std::string&, MessageIcon) override {}
};

// The controls of the full edition that the effects touch, as the program starts them.
Controls effectsControls();

// Window state, controls and fakes, wired into one Context.
struct Harness {
    WindowState s;
    Controls c = effectsControls();
    CountingRegisters port;
    NoDialogs dialogs;
    FakeClock clock;
    TestRandom random;
    Context ctx{s, c, port, dialogs, clock, random};

    // Give the animation `count` frames and make `current` the one shown.
    void setFrames(int count, int current);
};

// A picture of 16 rows of 16 characters, X lit and . dark, each row ending in a line break.
std::string picture(const std::array<bool, kCells>& grid);
std::string picture(const FrameBytes& frame);
// The same for a set of cells that are lit.
std::string pictureOf(const std::vector<int>& litCells);
// The grid's picture of the box of `height` rows and 3 columns at (row, column), rows separated
// by blanks: "XXX X.X ...".
std::string boxPicture(const std::array<bool, kCells>& grid, int row, int column, int height);
// A picture written as a raw string that starts with a line break.
inline std::string drawn(const char* text) { return std::string(text + 1); }

// The grid that shows `frame`.
std::array<bool, kCells> gridOf(const FrameBytes& frame);

bool allDark(const std::array<bool, kCells>& grid);

}  // namespace glint::test
