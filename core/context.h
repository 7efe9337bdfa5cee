#pragma once

#include "core/controls.h"
#include "core/services.h"
#include "core/state.h"

namespace glint {

// What every handler works on: the window's state and control table, and the services it may
// ask for. Form1 owns all of them; a Context only borrows.
struct Context {
    WindowState& s;
    Controls& c;
    Registers& port;
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
};

}  // namespace glint
