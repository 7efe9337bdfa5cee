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

std::vector<Write> startupWrites(Edition edition) {
    std::vector<Write> w = {{890, 247}, {890, 0}};
    for (int i = 0; i < 15; ++i) {
        w.push_back({890, 251});
        w.push_back({890, 0});
    }
    if (edition == Edition::Full) {
        w.insert(w.end(), kNulreg.begin(), kNulreg.end());
    } else {
        w.insert(w.end(), {{890, 2}, {888, 0}, {890, 1}, {888, 0}});
    }
    return w;
}

TEST(StartUp, WritesPulseTrainThenRegisterReset) {
    for (Edition edition : {Edition::Full, Edition::AnimOnly}) {
        Window w(edition);
        w.form.load();
        EXPECT_EQ(w.port.writes(), startupWrites(edition));
        EXPECT_EQ(w.port.size(), edition == Edition::Full ? 38u : 36u);
    }
}

TEST(StartUp, StartValues) {
    Window w;
    w.form.load();
    const WindowState& s = w.form.state();
    EXPECT_EQ(s.tickIntervalMs, 301);
    EXPECT_EQ(s.randomLevel, 65);
    EXPECT_EQ(s.currentFrame, 1);
    EXPECT_EQ(s.frameCount, 1);
    EXPECT_EQ(s.frameStore, std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(s.animationOn + s.lptOutputOn + s.screenBlank + s.slideshowOn, 0);
    EXPECT_EQ(s.windowCaption, "GLINTBOARD v1.1");
    const Controls& c = w.form.controls();
    EXPECT_EQ(c.caption("Label1"), "3,3 Hz");
    EXPECT_EQ(c.caption("Label2"), "1/1");
    EXPECT_EQ(c["Command12"].picture, c["Image4"].picture);
    EXPECT_EQ(c["Command19"].toolTip, "LPT on");
    EXPECT_EQ(c["Command19"].picture, c["Image9"].picture);
    EXPECT_EQ(c["Command27"].picture, c["Image10"].picture);
    EXPECT_EQ(c["Command33"].picture, c["Image6"].picture);
    EXPECT_EQ(c["Command33"].toolTip, "Start");
    for (const char* hidden :
         {"Command21", "Command22", "Command23", "Command24", "Command26", "Command32", "Command34"})
        EXPECT_FALSE(c.visible(hidden)) << hidden;
    for (const char* timer : {"Timer2", "Timer3", "Timer4", "Timer5"}) {
        EXPECT_FALSE(c.timerEnabled(timer)) << timer;
        EXPECT_EQ(c.interval(timer), 1000) << timer;
    }
}

TEST(StartUp, GridIsDarkAlthoughDesignedLit) {
    Window w;
    EXPECT_TRUE(w.form.state().grid[0]);
    w.form.load();
    for (bool lit : w.form.state().grid) EXPECT_FALSE(lit);
}

TEST(StartUp, AnimOnlyEditionHasNoEffectsOrAbout) {
    Window w(Edition::AnimOnly);
    w.form.load();
    const Controls& c = w.form.controls();
    for (const char* absent : {"Command29", "Command30", "Command31", "Command32", "Command34", "Command39",
                               "Timer3", "Timer4", "Timer5"})
        EXPECT_FALSE(c.has(absent)) << absent;
    EXPECT_EQ(w.form.state().windowCaption, "GLINTBOARD - NEW");
    EXPECT_EQ(c["Command33"].picture, Pic::Play21);
}

TEST(ShutDown, ClearsRegistersAndWritesNothingAfter) {
    Window w;
    w.form.load();
    w.port.clear();
    w.form.unload();
    EXPECT_EQ(w.port.writes(), kNulreg);
    w.form.click("Command10");
    w.form.timerTick("Timer2");
    w.link.nulreg();  // a late writer from anywhere
    EXPECT_EQ(w.port.writes(), kNulreg);
}

TEST(MatrixOff, BlanksGridAndKeepsStore) {
    Window w;
    w.form.load();
    WindowState& s = w.form.stateForTest();
    s.frameStore[0] = 1;
    s.frameStore[255] = 1;
    chitmat(s);
    w.port.clear();

    w.form.click("Command27");
    EXPECT_EQ(w.form.state().screenBlank, 1);
    EXPECT_EQ(w.form.controls()["Command27"].toolTip, "Matrix on");
    EXPECT_EQ(w.form.controls()["Command27"].picture, w.form.controls()["Image11"].picture);
    for (bool lit : w.form.state().grid) EXPECT_FALSE(lit);
    EXPECT_EQ(w.form.state().frameStore[0], 1);

    // Changes made to the store meanwhile show when the grid comes back.
    s.frameStore[17] = 1;
    w.form.click("Command27");
    EXPECT_EQ(w.form.state().screenBlank, 0);
    EXPECT_EQ(w.form.controls()["Command27"].toolTip, "Matrix off");
    EXPECT_EQ(w.form.controls()["Command27"].picture, w.form.controls()["Image10"].picture);
    EXPECT_TRUE(w.form.state().grid[0]);
    EXPECT_TRUE(w.form.state().grid[17]);
    EXPECT_TRUE(w.form.state().grid[255]);
    EXPECT_TRUE(w.port.writes().empty());
}

TEST(About, ShowsAddressUnderSingleBlankTitle) {
    Window w;
    w.form.load();
    w.form.click("Command39");
    ASSERT_EQ(w.dialogs.messages.size(), 1u);
    EXPECT_EQ(w.dialogs.messages[0].title, " ");
    EXPECT_EQ(w.dialogs.messages[0].text, kAboutText);
    EXPECT_EQ(w.dialogs.messages[0].icon, MessageIcon::None);
}

TEST(LptButton, TogglesPictureAndToolTip) {
    Window w;
    w.form.load();
    w.form.click("Command19");
    EXPECT_EQ(w.form.state().lptOutputOn, 1);
    EXPECT_EQ(w.form.controls()["Command19"].toolTip, "LPT off");
    EXPECT_EQ(w.form.controls()["Command19"].picture, w.form.controls()["Image8"].picture);
    w.form.click("Command19");
    EXPECT_EQ(w.form.state().lptOutputOn, 0);
    EXPECT_EQ(w.form.controls()["Command19"].toolTip, "LPT on");
    EXPECT_EQ(w.form.controls()["Command19"].picture, w.form.controls()["Image9"].picture);
}

TEST(Events, HiddenButtonsAndStoppedTimersDoNothing) {
    Window w;
    w.form.load();
    int published = 0;
    w.form.setFramePublisher([&](const FrameBytes&) { ++published; });
    w.form.click("Command21");   // hidden at start
    w.form.timerTick("Timer2");  // disabled at start
    w.form.click("NoSuchButton");
    EXPECT_EQ(published, 0);
    w.form.click("Command27");
    EXPECT_EQ(published, 1);
}

}  // namespace
}  // namespace glint
