/*
 * Checks Form1 against fakes: the exact port writes on load and unload, the state and controls
 * right after start-up, what the anim-only edition leaves out, matrix blanking, the LPT toggle,
 * the About message, and events that must do nothing. Each test builds a Window, calls load()
 * first and then drives the form by clicks and timer ticks. The test then reads the state, the
 * controls, the recorded writes and the dialog messages.
 */
#include "window/form1.h"

#include <gtest/gtest.h>

#include "core/frames.h"
#include "testing/fakes.h"
#include "testing/memory_port.h"

namespace glint {
namespace {

using fakes::Write;

// The six writes of the full edition's register reset.
const std::vector<Write> kNulreg = {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};

// Members are built in the order they are declared, so the port, link, dialogs, clock and random
// source all exist before form is built over them.
struct Window {
    explicit Window(Edition edition = Edition::Full)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {}
    fakes::MemoryPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock{TimeOfDay{12, 0, 0, 0}};
    fakes::ScriptedRandom random{0.5};
    Form1 form;
};

// Two writes, then 15 pairs of 251 and 0 make 32; the full reset adds six for 38 writes, and the
// anim-only reset adds four for 36, as the test below checks.
std::vector<Write> startupWrites(Edition edition) {
    std::vector<Write> w = {{890, 247}, {890, 0}};
    for (int i = 0; i < 15; ++i) {
        w.push_back({890, 251});
        w.push_back({890, 0});
    }
    if (edition == Edition::Full) {
        w.insert(w.end(), kNulreg.begin(), kNulreg.end());
    } else {
        // The anim-only reset is the full one without its two writes of 3 to port 890.
        w.insert(w.end(), {{890, 2}, {888, 0}, {890, 1}, {888, 0}});
    }
    return w;
}

TEST(StartUp, WritesPulseTrainThenRegisterReset) {
    for (Edition edition : {Edition::Full, Edition::AnimOnly}) {
        Window w(edition);
        w.form.load();
        // The whole sequence is compared, so order matters as well as count.
        EXPECT_EQ(w.port.writes(), startupWrites(edition));
        EXPECT_EQ(w.port.size(), edition == Edition::Full ? 38u : 36u);
    }
}

TEST(StartUp, StartValues) {
    Window w;
    w.form.load();
    const WindowState& s = w.form.state();
    // The speed label reads "3,3 Hz", which agrees with 1000 / 301 ≈ 3.32 written with a decimal
    // comma.
    EXPECT_EQ(s.run.tickIntervalMs, 301);
    EXPECT_EQ(s.run.randomLevel, 65);
    EXPECT_EQ(s.doc.currentFrame(), 1);
    EXPECT_EQ(s.doc.frameCount(), 1);
    EXPECT_EQ(s.doc.frameStore(), std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(s.run.animationOn + s.lptOutputOn + s.view.screenBlank + s.run.slideshowOn, 0);
    EXPECT_EQ(s.windowCaption, "GLINTBOARD v1.1");
    const Controls& c = w.form.controls();
    EXPECT_EQ(c.caption(Ctl::Label1), "3,3 Hz");
    EXPECT_EQ(c.caption(Ctl::Label2), "1/1");
    // Button pictures are compared with the image controls that hold them, not with fixed values.
    EXPECT_EQ(c[Ctl::Command12].picture, c[Ctl::Image4].picture);
    EXPECT_EQ(c[Ctl::Command19].toolTip, "LPT on");
    EXPECT_EQ(c[Ctl::Command19].picture, c[Ctl::Image9].picture);
    EXPECT_EQ(c[Ctl::Command27].picture, c[Ctl::Image10].picture);
    EXPECT_EQ(c[Ctl::Command33].picture, c[Ctl::Image6].picture);
    EXPECT_EQ(c[Ctl::Command33].toolTip, "Start");
    for (Ctl hidden : {Ctl::Command21, Ctl::Command22, Ctl::Command23, Ctl::Command24, Ctl::Command26,
                       Ctl::Command32, Ctl::Command34})
        EXPECT_FALSE(c.visible(hidden)) << hidden;
    // After load, all four timers are disabled and each has an interval of 1000.
    for (Ctl timer : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) {
        EXPECT_FALSE(c.timerEnabled(timer)) << timer;
        EXPECT_EQ(c.interval(timer), 1000) << timer;
    }
}

// Before load the grid shows cell 0 lit; load darkens every cell.
TEST(StartUp, GridIsDarkAlthoughDesignedLit) {
    Window w;
    EXPECT_TRUE(w.form.grid()[0]);
    w.form.load();
    for (bool lit : w.form.grid()) EXPECT_FALSE(lit);
}

TEST(StartUp, AnimOnlyEditionHasNoEffectsOrAbout) {
    Window w(Edition::AnimOnly);
    w.form.load();
    const Controls& c = w.form.controls();
    // In this edition these controls do not exist at all, rather than being hidden.
    for (Ctl absent : {Ctl::Command29, Ctl::Command30, Ctl::Command31, Ctl::Command32, Ctl::Command34,
                       Ctl::Command39, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5})
        EXPECT_FALSE(c.has(absent)) << absent;
    EXPECT_EQ(w.form.state().windowCaption, "GLINTBOARD - NEW");
    EXPECT_EQ(c[Ctl::Command33].picture, Pic::Play21);
}

TEST(ShutDown, ClearsRegistersAndWritesNothingAfter) {
    Window w;
    w.form.load();
    // Clearing the recorded writes leaves only what unload writes.
    w.port.clear();
    w.form.unload();
    EXPECT_EQ(w.port.writes(), kNulreg);
    // After unload, neither clicks nor ticks nor a direct reset call on the link write anything
    // more.
    w.form.click(Ctl::Command10);
    w.form.timerTick(Ctl::Timer2);
    w.link.nulreg();  // a late writer from anywhere
    EXPECT_EQ(w.port.writes(), kNulreg);
}

TEST(MatrixOff, BlanksGridAndKeepsStore) {
    Window w;
    w.form.load();
    WindowState& s = w.form.stateForTest();
    // The store is changed directly, without a command, so only the blanking toggle changes what
    // the grid shows.
    s.doc.setByte(0, 1);
    s.doc.setByte(255, 1);
    w.port.clear();

    w.form.click(Ctl::Command27);
    EXPECT_EQ(w.form.state().view.screenBlank, 1);
    EXPECT_EQ(w.form.controls()[Ctl::Command27].toolTip, "Matrix on");
    EXPECT_EQ(w.form.controls()[Ctl::Command27].picture, w.form.controls()[Ctl::Image11].picture);
    for (bool lit : gridCells(w.form.state())) EXPECT_FALSE(lit);
    EXPECT_EQ(w.form.state().doc.frameStore()[0], 1);

    // Changes made to the store meanwhile show when the grid comes back.
    s.doc.setByte(17, 1);
    w.form.click(Ctl::Command27);
    EXPECT_EQ(w.form.state().view.screenBlank, 0);
    EXPECT_EQ(w.form.controls()[Ctl::Command27].toolTip, "Matrix off");
    EXPECT_EQ(w.form.controls()[Ctl::Command27].picture, w.form.controls()[Ctl::Image10].picture);
    EXPECT_TRUE(gridCells(w.form.state())[0]);
    EXPECT_TRUE(gridCells(w.form.state())[17]);
    EXPECT_TRUE(gridCells(w.form.state())[255]);
    // LPT output is still off from start-up, so blanking and unblanking write nothing to the port.
    EXPECT_TRUE(w.port.writes().empty());
}

TEST(About, ShowsAddressUnderSingleBlankTitle) {
    Window w;
    w.form.load();
    w.form.click(Ctl::Command39);
    ASSERT_EQ(w.dialogs.messages.size(), 1u);
    // The message title is a single space.
    EXPECT_EQ(w.dialogs.messages[0].title, " ");
    EXPECT_EQ(w.dialogs.messages[0].text, kAboutText);
    EXPECT_EQ(w.dialogs.messages[0].icon, MessageIcon::None);
}

TEST(LptButton, TogglesPictureAndToolTip) {
    Window w;
    w.form.load();
    w.form.click(Ctl::Command19);
    EXPECT_EQ(w.form.state().lptOutputOn, 1);
    EXPECT_EQ(w.form.controls()[Ctl::Command19].toolTip, "LPT off");
    EXPECT_EQ(w.form.controls()[Ctl::Command19].picture, w.form.controls()[Ctl::Image8].picture);
    w.form.click(Ctl::Command19);
    EXPECT_EQ(w.form.state().lptOutputOn, 0);
    EXPECT_EQ(w.form.controls()[Ctl::Command19].toolTip, "LPT on");
    EXPECT_EQ(w.form.controls()[Ctl::Command19].picture, w.form.controls()[Ctl::Image9].picture);
}

// The publisher counts frames sent out; a hidden button, a disabled timer and a control without a
// command send none, while the Command27 click sends one, which shows the hook is connected.
TEST(Events, HiddenButtonsAndStoppedTimersDoNothing) {
    Window w;
    w.form.load();
    int published = 0;
    w.form.setFramePublisher([&](const FrameBytes&) { ++published; });
    w.form.click(Ctl::Command21);   // hidden at start
    w.form.timerTick(Ctl::Timer2);  // disabled at start
    w.form.click(Ctl::Label2);      // no command
    EXPECT_EQ(published, 0);
    w.form.click(Ctl::Command27);
    EXPECT_EQ(published, 1);
}

}  // namespace
}  // namespace glint
