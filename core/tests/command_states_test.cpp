#include "core/command_states.h"

#include <gtest/gtest.h>

#include <string>

namespace glint {
namespace {

Controls allButtons() {
    std::vector<Control> t;
    for (int n = 1; n <= 39; ++n) {
        Control c;
        c.name = "Command" + std::to_string(n);
        t.push_back(c);
    }
    return Controls(t);
}

struct AknopCase {
    const char* name;
    int current, count;
    bool firstPrev, nextLast, add, del;
};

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
        s.currentFrame = k.current;
        s.frameCount = k.count;
        Controls c = allButtons();
        dknop(s, c);
        aknop(s, c);
        EXPECT_EQ(c.visible("Command21"), k.firstPrev) << k.name;
        EXPECT_EQ(c.visible("Command22"), k.firstPrev) << k.name;
        EXPECT_EQ(c.visible("Command23"), k.nextLast) << k.name;
        EXPECT_EQ(c.visible("Command24"), k.nextLast) << k.name;
        EXPECT_EQ(c.visible("Command25"), k.add) << k.name;
        EXPECT_EQ(c.visible("Command26"), k.del) << k.name;
        EXPECT_FALSE(c.visible("Command32")) << k.name;
        EXPECT_FALSE(c.visible("Command34")) << k.name;
        for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 29, 30, 31})
            EXPECT_TRUE(c.visible("Command" + std::to_string(n))) << k.name << " " << n;
    }
}

TEST(Dknop, HidesEditingFileListAndEffectButtonsOnly) {
    WindowState s;
    Controls c = allButtons();
    dknop(s, c);
    for (int n = 1; n <= 39; ++n) {
        const bool keep = n <= 4 || n == 19 || n == 27 || n == 28 || n == 33 || n >= 35;
        EXPECT_EQ(c.visible("Command" + std::to_string(n)), keep) << n;
    }
}

TEST(Controls, TimerRestartsOnlyWhenStartedOrGivenANewInterval) {
    Control t;
    t.name = "Timer2";
    t.kind = ControlKind::Timer;
    t.interval = 1000;
    Controls c({t});
    c.enableTimer("Timer2");
    const unsigned first = c["Timer2"].starts;
    c.enableTimer("Timer2");
    c.setInterval("Timer2", 1000);
    EXPECT_EQ(c["Timer2"].starts, first);
    c.setInterval("Timer2", 301);
    EXPECT_EQ(c["Timer2"].starts, first + 1);
    c.disableTimer("Timer2");
    c.setInterval("Timer2", 40);
    EXPECT_EQ(c["Timer2"].starts, first + 1);
    EXPECT_THROW((void)c["Nothing"], std::out_of_range);
}

}  // namespace
}  // namespace glint
