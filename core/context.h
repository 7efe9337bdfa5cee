#pragma once

#include "core/services.h"
#include "core/state.h"

namespace glint {

// What every handler works on: the window's state and the services it may ask for. Form1 owns
// them; a Context only borrows. Handlers change the state only: which buttons show, and how, is
// decided above them from the state and the command that ran.
struct Context {
    WindowState& s;
    Registers& port;
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
};

}  // namespace glint
