// Every button of both editions clicked in every command state, with the invariants of the window
// checked after each click and after a tick of whichever timer runs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "animation/led_format.h"
#include "window/commands.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

const Ctl kTimers[] = {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5};

int runningTimers(const Window& w) {
    int n = 0;
    for (Ctl t : kTimers) n += w.c().has(t) && w.c().timerEnabled(t) ? 1 : 0;
    return n;
}

void checkInvariants(const Window& w) {
    const WindowState& s = w.s();
    ASSERT_GE(s.doc.currentFrame(), 1);
    ASSERT_LE(s.doc.currentFrame(), s.doc.frameCount());
    ASSERT_EQ(s.doc.frameStore().size(), static_cast<std::size_t>(s.doc.frameCount()) * kCells);
    // (The frame-list and file commands show their frame even on a blanked grid, as they always
    // did; the button still says what the next click does.)
    EXPECT_EQ(w.c()[Ctl::Command27].toolTip, s.view.screenBlank == 1 ? "Matrix on" : "Matrix off");
    const bool running = s.run.animationOn == 1;
    EXPECT_EQ(runningTimers(w), running ? 1 : 0);
    EXPECT_EQ(w.c()[Ctl::Command33].toolTip, running ? "Stop" : "Start");
    EXPECT_FALSE(running && (w.form.canUndo() || w.form.canRedo()));
    for (const Command& cmd : commandTable()) {
        if (!w.form.hasCommand(cmd.id)) continue;
        const bool shown = w.c().visible(cmd.id);
        EXPECT_FALSE(running && cmd.has(kNeedsStopped) && shown) << cmd.id << " shown while running";
        EXPECT_FALSE(!running && cmd.has(kWhileRunning) && shown) << cmd.id << " shown while stopped";
        EXPECT_EQ(w.form.available(cmd.id), shown) << cmd.id;
    }
    if (!running) {
        for (int n = 5; n <= 20; ++n) {
            EXPECT_TRUE(n == 19 || w.c().visible(commandButton(n))) << n << " hidden while stopped";
        }
        if (s.view.screenBlank == 0) {
            const FrameBytes f = currentFrameBytes(s);
            for (int k = 0; k < kCells; ++k) ASSERT_EQ(s.view.grid[k], f[k] == 1) << "cell " << k;
        }
    }
}

struct State {
    const char* name;
    Ctl enter;  // clicked to enter the state (Command39 for none)
    bool fullOnly;
};

const State kStates[] = {
    {"editing", Ctl::Command39, false},       {"playing", Ctl::Command33, false},
    {"random sparkle", Ctl::Command31, true}, {"digital clock", Ctl::Command29, true},
    {"analog clock", Ctl::Command30, true},   {"slideshow", Ctl::Command28, false},
    {"blanked", Ctl::Command27, false},
};

TEST(EveryControl, EveryButtonInEveryStateKeepsTheInvariants) {
    QTemporaryDir dir;
    {
        std::string text;
        const std::vector<std::uint8_t> cells = everyValueFrames(2);
        appendLedLines(text, cells.data(), cells.size());
        QFile led(dir.filePath("a.led"));
        ASSERT_TRUE(led.open(QIODevice::WriteOnly));
        led.write(text.data(), static_cast<qint64>(text.size()));
        QFile pat(dir.filePath("p.pat"));
        ASSERT_TRUE(pat.open(QIODevice::WriteOnly));
        pat.write("a\r\na\r\n");
    }
    const std::string playlist = dir.filePath("p.pat").toStdString();
    const std::string animation = dir.filePath("a.led").toStdString();
    const std::string saved = dir.filePath("saved.led").toStdString();

    for (Edition edition : {Edition::Full, Edition::AnimOnly}) {
        for (const State& state : kStates) {
            if (state.fullOnly && edition != Edition::Full) continue;
            for (const Command& cmd : commandTable()) {
                Window w(edition);
                if (!w.form.hasCommand(cmd.id)) continue;
                SCOPED_TRACE(std::string(edition == Edition::Full ? "full, " : "anim, ") + state.name + ", " +
                             std::string(ctlName(cmd.id)));
                w.use(everyValueFrames(3), 2);
                w.drawCell(0, 0);  // unsaved work, so that the file commands ask first
                if (state.enter != Ctl::Command39) w.click(state.enter, playlist);
                checkInvariants(w);

                // The file choosers get a real file to act on; the question is answered Discard.
                w.dialogs.answers.clear();
                if (cmd.id == Ctl::Command17) w.dialogs.answers.emplace_back(animation);
                if (cmd.id == Ctl::Command28) w.dialogs.answers.emplace_back(playlist);
                if (cmd.id == Ctl::Command20) w.dialogs.answers.emplace_back(saved);
                w.form.click(cmd.id);
                checkInvariants(w);
                for (Ctl t : kTimers) {
                    if (!w.c().has(t) || !w.c().timerEnabled(t)) continue;
                    w.form.timerTick(t);
                    checkInvariants(w);
                }
                w.form.undo();
                checkInvariants(w);
            }
        }
    }
}

}  // namespace
}  // namespace glint::test
