#include <gtest/gtest.h>

#include <set>

#include "core/command_states.h"
#include "core/layout.h"
#include "window/commands.h"

namespace glint {
namespace {

// Every button of either edition is a command, and every command is a button of some edition,
// listed once.
TEST(CommandTable, CoversEveryButtonOfBothEditionsOnce) {
    std::set<Ctl> buttons;
    for (Edition e : {Edition::Full, Edition::AnimOnly})
        for (const Control& c : controlTable(e))
            if (c.kind == ControlKind::Button) buttons.insert(c.id);
    std::set<Ctl> commands;
    for (const Command& cmd : commandTable()) {
        EXPECT_TRUE(commands.insert(cmd.id).second) << cmd.id << " twice";
        EXPECT_NE(cmd.handler, nullptr) << cmd.id;
        EXPECT_EQ(findCommand(cmd.id), &cmd);
    }
    EXPECT_EQ(commands, buttons);
    EXPECT_EQ(findCommand(Ctl::Label2), nullptr);
    EXPECT_EQ(findCommand(Ctl::Timer2), nullptr);
}

// "Needs the stopped state" says exactly which buttons the running state hides: those Dknop
// hides, the slideshow button (hidden by whatever starts running) and nothing else.
TEST(CommandTable, NeedsStoppedMatchesTheRunningState) {
    WindowState s;
    Controls c(controlTable(Edition::Full));
    for (const Control& k : c.all()) c.show(k.id);
    dknop(s, c);
    for (const Command& cmd : commandTable()) {
        const bool hiddenWhileRunning = !c.visible(cmd.id) || cmd.id == Ctl::Command28;
        EXPECT_EQ(cmd.has(kNeedsStopped) || cmd.has(kWhileRunning), hiddenWhileRunning) << cmd.id;
        if (cmd.has(kEditsDocument) || cmd.has(kReplacesDocument)) {
            EXPECT_TRUE(cmd.has(kNeedsStopped)) << cmd.id;
        }
    }
}

}  // namespace
}  // namespace glint
