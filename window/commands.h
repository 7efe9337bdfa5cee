#pragma once

#include <span>
#include <string_view>

#include "core/ctl.h"

namespace glint {

class Form1;

// The command table: one row per button of the window, in either edition. The click binding,
// undo, the menus and the shortcuts all read it; nothing else lists the commands.
//
//   for (const Command& cmd : commandTable())      // every command, in the window's order
//       if (form.hasCommand(cmd.id)) ...           // this edition has it
//   form.available(cmd.id)                          // its button can be clicked now (visible,
//                                                   // no handler busy in a modal dialog)
//   form.click(cmd.id)                              // run it exactly as a click on its button
//
// A menu item or shortcut that stands for a button calls Form1::click with the button's id, so it
// shares the button's gating; it is enabled exactly when Form1::available says so. The caller
// re-applies the control table afterwards (MainWindow::refresh), as after any click.

// What a command does; a row holds any of these bits.
enum CommandFlag : unsigned {
    kEditsDocument = 1U << 0,     // changes the animation: a click is one undo step
    kNeedsStopped = 1U << 1,      // hidden while playback, a slideshow or an effect runs
    kRunControl = 1U << 2,        // starts or stops playback, a slideshow or an effect
    kReplacesDocument = 1U << 3,  // may put another animation in place of the open one: asks about
                                  // unsaved changes first, and a new one starts a new history
    kWhileRunning = 1U << 4,      // meant for the running state (the sparkle's density)
};

struct Command {
    Ctl id;
    void (*handler)(Form1& form);
    unsigned flags = 0;
    // For the menus: the item's text (empty: not named yet) and a shortcut in the portable text
    // form of QKeySequence, e.g. "Ctrl+S" (empty: none).
    std::string_view menuText;
    std::string_view shortcut;

    [[nodiscard]] bool has(CommandFlag flag) const { return (flags & flag) != 0; }
};

// Every command of both editions, in the order of the window's buttons.
std::span<const Command> commandTable();

// The row of a button, or nullptr for a control that is no command (a label, frame, timer, ...).
const Command* findCommand(Ctl id);

}  // namespace glint
