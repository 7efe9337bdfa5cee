// Frame commands and strokes on a large animation, through the window model: the time of one
// stroke's pointer move, of the frame commands at frame 1 of 10,000 frames (where the most
// frames move), and of undoing each; the memory the history holds for them; and the series of N
// generated frames inserted after frame 1 of N, N = 1,000 ... 16,000, with its undo and redo
// (goal: linear, 16,000 into 16,000 under 50 ms each), next to the bare move of the same bytes
// in a std::vector as the reference.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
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

constexpr int kRounds = 5;

double msSince(SteadyClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

// "min / median / max" of a few times.
std::string spread(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f / %.2f / %.2f", ms.front(), ms[ms.size() / 2], ms.back());
    return text;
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
        form.frameChangedForTest();
    }

    // Runs the edit, then undoes and redoes it; prints the three times and the step's memory.
    void time(const char* name, const std::function<bool(Context&)>& edit) {
        const std::size_t heldBefore = form.history().bytesHeld();
        auto t0 = SteadyClock::now();
        const bool acted = form.edit(edit, Cmd::Generate);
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
    b.form.edit(deleteThisFrame, Cmd::DeleteThisFrame);  // room for the two commands that add a frame
    b.form.edit(deleteThisFrame, Cmd::DeleteThisFrame);
    b.time("insert blank frame at 1/9998", insertBlankFrameAfter);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("duplicate frame 1/9999", duplicateFrame);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("delete frame 1/10000", deleteThisFrame);
    b.form.stateForTest().doc.setCurrentFrame(1);
    b.time("move frame 1 later", moveFrameLater);

    std::printf("\nN frames inserted after frame 1 of N, min / median / max of %d rounds, ms:\n", kRounds);
    std::printf("%6s  %-26s %-26s %-26s %-26s\n", "N", "insert", "undo", "redo", "reference: vector insert");
    for (int n = 1000; n <= 16000; n *= 2) {
        std::vector<double> doMs, undoMs, redoMs, refMs;
        for (int round = 0; round < kRounds; ++round) {
            Bench g(n);
            g.form.stateForTest().doc.setCurrentFrame(1);
            const std::vector<FrameBytes> made =
                repeatedTransform(currentFrameBytes(g.form.state()), Transform::Left, n);
            auto t0 = SteadyClock::now();
            const bool acted =
                g.form.edit([&made](Context& ctx) { return insertFramesAfter(ctx, made); }, Cmd::Generate);
            doMs.push_back(msSince(t0));
            t0 = SteadyClock::now();
            g.form.undo();
            undoMs.push_back(msSince(t0));
            t0 = SteadyClock::now();
            g.form.redo();
            redoMs.push_back(msSince(t0));
            if (!acted || g.form.state().doc.frameCount() != 2 * n) return 1;

            // The same bytes moved by one insert into a plain vector.
            std::vector<std::uint8_t> store(static_cast<std::size_t>(n) * kCells, 3);
            const std::vector<std::uint8_t> more(static_cast<std::size_t>(n) * kCells, 5);
            t0 = SteadyClock::now();
            store.insert(store.begin() + kCells, more.begin(), more.end());
            refMs.push_back(msSince(t0));
        }
        std::printf("%6d  %-26s %-26s %-26s %-26s\n", n, spread(doMs).c_str(), spread(undoMs).c_str(),
                    spread(redoMs).c_str(), spread(refMs).c_str());
    }
    return 0;
}
