#include <gtest/gtest.h>

#include "core/frames.h"
#include "testing/fakes.h"
#include "testing/memory_port.h"
#include "window/form1.h"

namespace glint {
namespace {

struct EffectCase {
    const char* name;
    Ctl button;
    Ctl timer;
};

// An effect draws into the current frame so that the matrix shows it; Stop gives the user's own
// picture back, in the grid and in the store.
TEST(EffectStop, PutsTheUsersFrameBack) {
    const EffectCase cases[] = {
        {"random sparkle", Ctl::Command31, Ctl::Timer3},
        {"digital clock", Ctl::Command29, Ctl::Timer4},
        {"analog clock", Ctl::Command30, Ctl::Timer5},
    };
    for (const auto& k : cases) {
        fakes::MemoryPort port;
        PortLink link(port, Edition::Full);
        fakes::ScriptedDialogs dialogs;
        fakes::SettableClock clock;
        clock.set(20, 48, 37);
        fakes::ScriptedRandom random{0.02};  // lights every cell of the sparkle
        Form1 form(Edition::Full, link, nullptr, dialogs, clock, random);
        form.load();
        form.click(Ctl::Command25);  // a second frame, to see that only the current one is used
        WindowState& s = form.stateForTest();
        FrameBytes drawing{};
        drawing[3] = drawing[100] = drawing[250] = 1;
        setCurrentFrameBytes(s, drawing);

        form.click(k.button);
        form.timerTick(k.timer);
        form.timerTick(k.timer);
        EXPECT_NE(currentFrameBytes(form.state()), drawing) << k.name;

        form.click(Ctl::Command33);
        EXPECT_EQ(form.state().run.animationOn, 0) << k.name;
        EXPECT_EQ(currentFrameBytes(form.state()), drawing) << k.name;
        for (int cell = 0; cell < kCells; ++cell)
            EXPECT_EQ(gridCells(form.state())[cell], drawing[cell] == 1) << k.name << " cell " << cell;
        EXPECT_FALSE(form.state().run.frameBeforeEffect.has_value()) << k.name;
        EXPECT_EQ(form.controls().caption(Ctl::Label2), "1/2") << k.name;
        EXPECT_FALSE(form.controls().timerEnabled(k.timer)) << k.name;
        EXPECT_TRUE(form.controls().visible(Ctl::Command31)) << k.name;
        EXPECT_FALSE(form.controls().visible(Ctl::Command32)) << k.name;
    }
}

// "Matrix off" then "Matrix on" before the clock's first tick puts the user's picture back into
// the grid; the tick must not keep any of it, or those cells stay lit on the matrix for the run.
TEST(DigitalClock, MatrixOffAndOnBeforeTheFirstTickLeavesNoPictureBehind) {
    fakes::MemoryPort port;
    PortLink link(port, Edition::Full);
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    clock.set(20, 48, 37);
    fakes::ScriptedRandom random{0.5};
    Form1 form(Edition::Full, link, nullptr, dialogs, clock, random);
    form.load();
    WindowState& s = form.stateForTest();
    FrameBytes drawing{};
    drawing[3] = drawing[250] = 1;  // row 0 and row 15: outside every digit box
    setCurrentFrameBytes(s, drawing);

    form.click(Ctl::Command29);
    form.click(Ctl::Command27);
    form.click(Ctl::Command27);
    form.timerTick(Ctl::Timer4);
    EXPECT_EQ(currentFrameBytes(form.state())[3], 0);
    EXPECT_EQ(currentFrameBytes(form.state())[250], 0);
    EXPECT_FALSE(gridCells(form.state())[3]);
    EXPECT_FALSE(gridCells(form.state())[250]);
}

}  // namespace
}  // namespace glint
