// Every command of both editions run in every state, with the invariants of the window checked
// after each command and after a tick of whichever timer runs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "animation/led_format.h"
#include "window/classic_face.h"
#include "window/commands.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

// The four timers the window may run; the anim-only edition has no Timer3, Timer4 or Timer5, so
// each use checks has() before asking whether a timer is enabled.
const Ctl kTimers[] = {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5};

// Counts the timers that exist and are enabled; checkInvariants expects exactly one while an
// animation or effect runs and none otherwise, so an action that starts a second timer or leaves
// its own running fails there.
int runningTimers(const Window& w) {
    int n = 0;
    for (Ctl t : kTimers) n += w.c().has(t) && w.c().timerEnabled(t) ? 1 : 0;
    return n;
}

// Checked after every command, tick and undo: the frame index and store shape, the blanking, the
// Start/Stop tooltip, which buttons are shown, and that the grid matches the current frame.
void checkInvariants(const Window& w) {
    const WindowState& s = w.s();
    // ASSERT rather than EXPECT for the frame bounds and store size (three frames must make a
    // 768-byte store), because the later reads of the current frame rely on them; a failure here
    // skips the rest of this check.
    ASSERT_GE(s.doc.currentFrame(), 1);
    ASSERT_LE(s.doc.currentFrame(), s.doc.frameCount());
    ASSERT_EQ(s.doc.frameStore().size(), static_cast<std::size_t>(s.doc.frameCount()) * kCells);
    if (s.view.screenBlank == 1) {
        EXPECT_EQ(w.grid(), CellBits{}) << "a blanked grid shows nothing";
    }
    // The tooltip names what the next click does, so a blanked matrix offers "Matrix on".
    EXPECT_EQ(w.c()[Ctl::Command27].toolTip, s.view.screenBlank == 1 ? "Matrix on" : "Matrix off");
    const bool running = s.run.animationOn == 1;
    EXPECT_EQ(runningTimers(w), running ? 1 : 0);
    EXPECT_EQ(w.c()[Ctl::Command33].toolTip, running ? "Stop" : "Start");
    EXPECT_FALSE(running && (w.form.canUndo() || w.form.canRedo()));
    // A command whose button exists must be available exactly when that button is shown; a command
    // flagged kNeedsStopped may be neither shown nor available while something runs.
    for (const CommandDef& def : commandRegistry()) {
        if (!w.form.hasCommand(def.id)) continue;
        const std::optional<Ctl> button = buttonOf(def.id);
        if (button && w.c().has(*button)) {
            const bool shown = w.c().visible(*button);
            EXPECT_EQ(w.form.available(def.id), shown) << def.name;
            EXPECT_FALSE(running && def.has(kNeedsStopped) && shown) << def.name << " shown while running";
        } else {
            EXPECT_FALSE(running && def.has(kNeedsStopped) && w.form.available(def.id)) << def.name;
        }
    }
    // The density buttons belong to the running sparkle alone.
    if (w.c().has(Ctl::Command32)) {
        // The check is skipped when Command32 does not exist, as in the anim-only edition.
        EXPECT_EQ(w.c().visible(Ctl::Command32), running && s.run.timer(RunTimer::Sparkle).enabled);
    }
    if (!running) {
        // While stopped, every button from Command5 to Command20 must be shown; Command19 is left
        // out of the check.
        for (int n = 5; n <= 20; ++n) {
            EXPECT_TRUE(n == 19 || w.c().visible(commandButton(n))) << n << " hidden while stopped";
        }
        // Unless the matrix is blanked, each grid cell is lit exactly when its byte in the current
        // frame is 1, so an effect that leaves its drawing in the grid fails here.
        if (s.view.screenBlank == 0) {
            const FrameBytes f = currentFrameBytes(s);
            for (int k = 0; k < kCells; ++k) ASSERT_EQ(gridCells(s)[k], f[k] == 1) << "cell " << k;
        }
    }
}

struct State {
    const char* name;
    Ctl enter;  // clicked to enter the state (Command39 for none)
    bool fullOnly;
};

// Each entry is a state to start from; the editing state is entered by no click, and fullOnly
// states are skipped in the anim-only edition.
const State kStates[] = {
    {"editing", Ctl::Command39, false},       {"playing", Ctl::Command33, false},
    {"random sparkle", Ctl::Command31, true}, {"digital clock", Ctl::Command29, true},
    {"analog clock", Ctl::Command30, true},   {"slideshow", Ctl::Command28, false},
    {"blanked", Ctl::Command27, false},
};

// Tries every pair of edition, starting state and command on a fresh Window, so no command sees
// what an earlier one left behind.
TEST(EveryControl, EveryButtonInEveryStateKeepsTheInvariants) {
    QTemporaryDir dir;
    {
        // Writes a two-frame animation and a two-line playlist; the block closes both files before
        // any command reads them.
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
            for (const CommandDef& def : commandRegistry()) {
                Window w(edition);
                if (!w.form.hasCommand(def.id)) continue;
                SCOPED_TRACE(std::string(edition == Edition::Full ? "full, " : "anim, ") + state.name + ", " +
                             std::string(def.name));
                w.use(everyValueFrames(3), 2);
                w.drawCell(0, 0);  // unsaved work, so that the file commands ask first
                if (state.enter != Ctl::Command39) w.click(state.enter, playlist);
                checkInvariants(w);

                // The file choosers get a real file to act on; the question is answered Discard.
                w.dialogs.answers.clear();
                if (def.id == Cmd::Open) w.dialogs.answers.emplace_back(animation);
                if (def.id == Cmd::Slideshow) w.dialogs.answers.emplace_back(playlist);
                if (def.id == Cmd::SaveAs || def.id == Cmd::Save) w.dialogs.answers.emplace_back(saved);
                w.form.execute(def.id);
                checkInvariants(w);
                // Ticks each timer that is still running once; the invariants are checked after
                // every tick.
                for (Ctl t : kTimers) {
                    if (!w.c().has(t) || !w.c().timerEnabled(t)) continue;
                    w.form.timerTick(t);
                    checkInvariants(w);
                }
                // Undo runs even when nothing can be undone, and the invariants must hold either
                // way.
                w.form.undo();
                checkInvariants(w);
            }
        }
    }
}

}  // namespace
}  // namespace glint::test
