#pragma once

// The window's own control table for tests below the window model.

#include "core/controls.h"
#include "core/layout.h"

namespace glint::fakes {

// The control table of an edition as the start-up sequence leaves it: the full edition's density
// buttons RND+ and RND- hidden.
inline Controls startedControls(Edition edition) {
    Controls c(controlTable(edition));
    if (edition == Edition::Full) {
        c.hide(Ctl::Command32);
        c.hide(Ctl::Command34);
    }
    return c;
}

}  // namespace glint::fakes
