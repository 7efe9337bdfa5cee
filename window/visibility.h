#pragma once

#include <bitset>

#include "core/state.h"
#include "window/commands.h"

namespace glint {

// Which of the window's buttons are shown. Every command is shown unless a rule hides it; only
// the buttons of the classic face are ever hidden.
using ShownSet = std::bitset<kCmdCount>;

// What the rules need to know of the state before a command ran.
struct Before {
    int current = 1;
    int count = 1;
    int intervalMs = 0;
    bool running = false;
    unsigned generation = 0;
};
Before before(const WindowState& s);

// The buttons' visibility after `cmd` ran from `was` to `now`: each command updates only the
// buttons its own rules name, so a button may stay shown after it has lost its use (Delete image
// at 2/3 leaves Next and Last image shown; Next and Previous clamp, so that is harmless). The
// running state's bulk rules hide and show whole groups when something starts or stops.
void applyVisibility(Cmd cmd, const Before& was, const WindowState& now, ShownSet& shown);
// The same after a timer's tick (a slideshow may end in it).
void applyTickVisibility(const Before& was, const WindowState& now, ShownSet& shown);
// The frame-list buttons as the current frame's place calls for, after undo, redo and restored
// work.
void showFrameListButtons(const WindowState& now, ShownSet& shown);
// The start-up sequence: the sparkle's density buttons hidden.
void applyStartVisibility(ShownSet& shown);

}  // namespace glint
