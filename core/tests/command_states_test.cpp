/*
 * Tests which command buttons the window shows for a given state and how timer controls restart.
 * Each visibility test builds every button of the full edition and then calls dknop, which hides
 * the editing, file-list and effect buttons. The frame-list test then calls aknop, which shows
 * buttons again according to the current frame and the frame count. The timer test checks that a
 * restart is counted only when a timer starts or gets a new interval.
 */
#include "core/command_states.h"

#include <gtest/gtest.h>

#include <string>

#include "core/layout.h"

namespace glint {
namespace {

// Every button starts present, so any hidden button was hidden by the routine under test.
Controls allButtons() { return Controls(controlTable(Edition::Full)); }

// Every button number of the full edition.
std::vector<int> buttonNumbers() {
    std::vector<int> n;
    for (int k = 1; k <= 34; ++k) n.push_back(k);
    // The numbers jump from 34 to 39, so dknop's "n >= 35" case covers only button 39 here.
    n.push_back(39);
    return n;
}

struct AknopCase {
    const char* name;
    int current, count;
    bool firstPrev, nextLast, add, del;
};

// Add shows only below 50 frames, the "Add image" limit kMaxAddFrames, so it is hidden at 50 and
// at 60; Delete shows only when more than one frame exists.
TEST(Aknop, FrameListButtonsFollowTheCounter) {
    const AknopCase cases[] = {
        {"one frame", 1, 1, false, false, true, false},
        {"last of fifty", 50, 50, true, false, false, true},
        {"first of three", 1, 3, false, true, true, true},
        {"middle of three", 2, 3, true, true, true, true},
        {"first of sixty", 1, 60, false, true, false, true},
    };
    for (const auto& k : cases) {
        WindowState s;
        s.doc.resize(k.count);
        s.doc.setCurrentFrame(k.current);
        Controls c = allButtons();
        // dknop first, so each button aknop shows is one it decided to show.
        dknop(s, c);
        aknop(s, c);
        EXPECT_EQ(c.visible(Ctl::Command21), k.firstPrev) << k.name;
        EXPECT_EQ(c.visible(Ctl::Command22), k.firstPrev) << k.name;
        EXPECT_EQ(c.visible(Ctl::Command23), k.nextLast) << k.name;
        EXPECT_EQ(c.visible(Ctl::Command24), k.nextLast) << k.name;
        EXPECT_EQ(c.visible(Ctl::Command25), k.add) << k.name;
        EXPECT_EQ(c.visible(Ctl::Command26), k.del) << k.name;
        EXPECT_FALSE(c.visible(Ctl::Command32)) << k.name;
        EXPECT_FALSE(c.visible(Ctl::Command34)) << k.name;
        for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 29, 30, 31})
            EXPECT_TRUE(c.visible(commandButton(n))) << k.name << " " << n;
    }
}

TEST(Dknop, HidesEditingFileListAndEffectButtonsOnly) {
    WindowState s;
    Controls c = allButtons();
    dknop(s, c);
    for (int n : buttonNumbers()) {
        const bool keep = n <= 4 || n == 19 || n == 27 || n == 28 || n == 33 || n >= 35;
        EXPECT_EQ(c.visible(commandButton(n)), keep) << n;
    }
}

// A second enable, or the interval the timer already has, leaves starts unchanged. A new interval
// bumps starts only while the timer runs, so 40 ms after disabling adds nothing.
TEST(Controls, TimerRestartsOnlyWhenStartedOrGivenANewInterval) {
    Control t;
    t.id = Ctl::Timer2;
    t.kind = ControlKind::Timer;
    t.interval = 1000;
    Controls c({t});
    c.enableTimer(Ctl::Timer2);
    const unsigned first = c[Ctl::Timer2].starts;
    c.enableTimer(Ctl::Timer2);
    c.setInterval(Ctl::Timer2, 1000);
    EXPECT_EQ(c[Ctl::Timer2].starts, first);
    c.setInterval(Ctl::Timer2, 301);
    EXPECT_EQ(c[Ctl::Timer2].starts, first + 1);
    c.disableTimer(Ctl::Timer2);
    c.setInterval(Ctl::Timer2, 40);
    EXPECT_EQ(c[Ctl::Timer2].starts, first + 1);
    EXPECT_THROW((void)c[Ctl::Timer3], std::out_of_range);  // not in this table
}

}  // namespace
}  // namespace glint
