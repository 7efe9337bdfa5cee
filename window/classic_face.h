#pragma once

#include <optional>

#include "core/controls.h"
#include "core/ctl.h"
#include "core/state.h"
#include "window/commands.h"
#include "window/visibility.h"

namespace glint {

// The classic window's controls and what they stand for: the only place where the model meets
// the names of the classic face (Command10, Label2, Timer3, ...).

// The command of a button, or nothing for a control that is no button.
std::optional<Cmd> commandOfButton(Ctl button);
// The button of a command, or nothing for a command that has none.
std::optional<Ctl> buttonOf(Cmd command);
// The run state's timer that a timer control stands for.
std::optional<RunTimer> timerOf(Ctl timer);

// The state that the face shows at design time: which buttons are shown, the two labels' texts.
void takeDesignTimeFace(const Controls& face, WindowState& s, ShownSet& shown);

// The whole face as the state shows it: `layout` (the edition's control table) with each button's
// visibility, the pictures and tool tips of the buttons that change their look, the two labels
// and the timers brought up to date.
void applyFace(const WindowState& s, const ShownSet& shown, Controls& face);

}  // namespace glint
