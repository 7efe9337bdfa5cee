#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/frames.h"
#include "core/state.h"
#include "testing/fakes.h"

namespace glint::test {

// Window state and fakes, wired into one Context.
struct Harness {
    WindowState s;
    fakes::CountingRegisters port;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random;
    Context ctx{s, port, dialogs, clock, random};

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
