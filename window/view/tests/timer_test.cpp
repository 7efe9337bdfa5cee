/*
 * Checks how the main window's ControlTimer widgets follow the model's TimerState: one per timer
 * control, each precise and repeating, and restarted only when the model enables a timer or gives
 * it a new interval. Each step changes the model, refreshes the form, then refreshes the window,
 * the order in which the change reaches the view.
 */
#include <gtest/gtest.h>

#include <functional>

#include "window/view/controltimer.h"
#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

using viewtest::ViewHarness;

TEST(ViewTimers, OnePreciseTimerPerTimerControl) {
    for (Edition e : {Edition::Full, Edition::AnimOnly}) {
        ViewHarness h(e);
        // Each control is looked up by its name; a ControlTimer must exist exactly for the
        // controls of kind Timer.
        for (const Control& c : h.form.controls().all()) {
            auto* t = h.window->findChild<ControlTimer*>(QString::fromUtf8(ctlName(c.id)));
            EXPECT_EQ(t != nullptr, c.kind == ControlKind::Timer) << c.id;
            if (!t) continue;
            EXPECT_EQ(t->timerType(), Qt::PreciseTimer);
            EXPECT_FALSE(t->isActive());
            EXPECT_FALSE(t->isSingleShot());
        }
        // Timer3 exists only in the Full edition.
        EXPECT_EQ(h.window->findChild<ControlTimer*>("Timer3") != nullptr, e == Edition::Full);
    }
}

// The view starts the QTimer when the model enables it or gives it a new interval, and leaves
// its countdown alone otherwise.
TEST(ViewTimers, RestartOnlyWhenTheModelRestarts) {
    ViewHarness h(Edition::Full);
    TimerState& timer = h.form.stateForTest().run.timer(RunTimer::Playback);
    auto* t = h.window->findChild<ControlTimer*>("Timer2");
    ASSERT_NE(t, nullptr);
    // One model step: apply the change, let the form recompute, then let the window copy the state
    // onto the QTimer.
    const auto step = [&](auto change) {
        change();
        h.form.refreshForTest();
        h.window->refresh();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool active;
        int interval;
        int restarts;
    };
    // Each row gives the state expected after its step, with restarts counted across all rows.
    // Setting the same interval or enabling a running timer leaves the count alone; an interval
    // set while disabled only takes effect at the next enable, which is restart 3 with interval
    // 48.
    const Case cases[] = {
        {"refresh while disabled", [] {}, false, 1000, 0},
        {"enable", [&] { timer.enable(); }, true, 1000, 1},
        {"plain refreshes", [] {}, true, 1000, 1},
        {"same interval", [&] { timer.setInterval(1000); }, true, 1000, 1},
        {"new interval", [&] { timer.setInterval(301); }, true, 301, 2},
        {"same interval again", [&] { timer.setInterval(301); }, true, 301, 2},
        {"enable while running", [&] { timer.enable(); }, true, 301, 2},
        {"disable", [&] { timer.disable(); }, false, 301, 2},
        {"interval while disabled", [&] { timer.setInterval(48); }, false, 301, 2},
        {"enable again", [&] { timer.enable(); }, true, 48, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        step(c.change);
        // A second window refresh with no model change must not restart the timer again.
        h.window->refresh();
        EXPECT_EQ(t->isActive(), c.active);
        EXPECT_EQ(t->interval(), c.interval);
        EXPECT_EQ(t->restarts(), c.restarts);
    }
    // Only the Playback timer was changed, so Timer3 stays stopped.
    EXPECT_FALSE(h.window->findChild<ControlTimer*>("Timer3")->isActive());
}

// Disable and enable between two refreshes still restarts the countdown: the model counted a start.
TEST(ViewTimers, DisableAndEnableWithinOneEventRestarts) {
    ViewHarness h(Edition::AnimOnly);
    TimerState& timer = h.form.stateForTest().run.timer(RunTimer::Playback);
    auto* t = h.window->findChild<ControlTimer*>("Timer2");
    timer.enable();
    h.form.refreshForTest();
    h.window->refresh();
    // Disable then enable before any refresh: the view sees the timer enabled both times, yet the
    // model has counted a new start, so the countdown restarts and restarts() reaches 2.
    timer.disable();
    timer.enable();
    h.form.refreshForTest();
    h.window->refresh();
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->restarts(), 2);
}

}  // namespace
}  // namespace glint
