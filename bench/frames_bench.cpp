// Frame commands and strokes on a large animation, through the window model: the time of one
// stroke's pointer move, of the frame commands at frame 1 of 10,000 frames (where the most
// frames move), of 5,000 generated frames inserted at once, and of undoing each; and the memory
// the history holds for them.
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "animation/frame_commands.h"
#include "core/frames.h"
#include "editing/frame_image.h"
#include "port/backends.h"
#include "port/link.h"
#include "testing/fakes.h"
#include "window/form1.h"

namespace {

using namespace glint;
using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

struct Bench {
    NullPort port;
    PortLink link{port, Edition::Full};
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Form1 form{Edition::Full, link, nullptr, dialogs, clock, random};

    explicit Bench(int frames) {
        form.load();
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * kCells);
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 31);
        form.stateForTest().doc.assign(std::move(cells));
        chitmat(form.stateForTest());
    }

    // Runs the edit, then undoes and redoes it; prints the three times and the step's memory.
    void time(const char* name, const std::function<bool(Context&)>& edit) {
        const std::size_t heldBefore = form.history().bytesHeld();
        auto t0 = SteadyClock::now();
        const bool acted = form.edit(edit, name);
        const double doMs = msSince(t0);
        const std::size_t held = form.history().bytesHeld() - heldBefore;
        t0 = SteadyClock::now();
        form.undo();
        const double undoMs = msSince(t0);
        t0 = SteadyClock::now();
        form.redo();
        const double redoMs = msSince(t0);
        std::printf("%-34s %s %9.3f ms, undo %8.3f ms, redo %8.3f ms, history +%.1f KiB\n", name,
                    acted ? "  " : "!!", doMs, undoMs, redoMs, static_cast<double>(held) / 1024.0);
    }
};

}  // namespace

int main() {
    {
        Bench b(10000);
        b.form.setPaintByDragging(true);
        // A stroke of 2000 moves back and forth across the grid.
        const int moves = 2000;
        const auto t0 = SteadyClock::now();
        b.form.gridMousePress(120.0f, 120.0f, false);
        for (int i = 0; i < moves; ++i)
            b.form.gridMouseMove(static_cast<float>((i * 37) % 3840), static_cast<float>((i * 91) % 3840));
        b.form.gridMouseRelease(3000.0f, 3000.0f);
        const double ms = msSince(t0);
        std::printf("stroke of %d moves on 10,000 frames: %.2f us per move, one step of %.1f KiB\n", moves,
                    1000.0 * ms / moves, static_cast<double>(b.form.history().bytesHeld()) / 1024.0);
    }
    Bench b(10000);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.form.edit(deleteThisFrame, "Delete this frame");  // room for the two commands that add a frame
    b.form.edit(deleteThisFrame, "Delete this frame");
    b.time("insert blank frame at 1/9998", insertBlankFrameAfter);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("duplicate frame 1/9999", duplicateFrame);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("delete frame 1/10000", deleteThisFrame);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("move frame 1 later", moveFrameLater);

    Bench g(5000);
    g.form.stateForTest().doc.setCurrentFrame(1);
    const std::vector<FrameBytes> made =
        repeatedTransform(currentFrameBytes(g.form.state()), Transform::Left, 5000);
    g.time("5000 generated after frame 1/5000",
           [&made](Context& ctx) { return insertFramesAfter(ctx, made); });
    return 0;
}
