// The undo history on a large animation, through the window model:
// - the bytes one step holds for a single-cell edit, an invert and a 1000-frame insert;
// - the memory after 1000 single-cell edits of a 10,000-frame animation (target: under 2 MB) and
//   the time of one undo there (target: under 1 ms);
// - the bytes bound at work: 100,000 edits with no bound on the count, the history's memory
//   after each (it must stay under the bound).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "animation/frame_commands.h"
#include "core/frames.h"
#include "port/backends.h"
#include "port/link.h"
#include "testing/fakes.h"
#include "window/form1.h"

namespace {

using namespace glint;
using SteadyClock = std::chrono::steady_clock;

constexpr int kFrames = 10000;
constexpr int kEdits = 1000;

double msSince(SteadyClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

struct Stats {
    double median, p99, worst;
};

Stats stats(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

// A started window over `frames` frames of scattered lit cells, frame 1 shown.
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
        s().doc.assign(std::move(cells));
        form.frameChangedForTest();
    }
    WindowState& s() { return form.stateForTest(); }
    void show(int frame) {
        s().doc.setCurrentFrame(frame);
        form.frameChangedForTest();
    }
    // A click on grid cell k (0 ... 255), toggling it.
    void clickCell(int k) {
        form.gridMouseMove(static_cast<float>((k % 16) * 240 + 120),
                           static_cast<float>((k / 16 % 16) * 240 + 120));
        form.gridMouseUp();
    }
};

// The bytes the history gained by one edit, and the label it took. The edit runs once before, so
// that its label, which the history holds once for all the steps that carry it, is not counted.
void stepBytes(const char* name, Bench& b, void (*edit)(Bench&), std::size_t changedBytes) {
    edit(b);
    const std::size_t before = b.form.history().bytesHeld();
    edit(b);
    const std::size_t step = b.form.history().bytesHeld() - before;
    std::printf("  %-22s %9zu bytes per step (%zu bytes of cells changed; %s)\n", name, step, changedBytes,
                b.form.undoText().c_str());
}

}  // namespace

int main() {
    {
        std::printf("bytes per undo step, on 10,000 frames:\n");
        Bench b(kFrames);
        stepBytes(
            "single-cell edit", b, [](Bench& x) { x.clickCell(37); }, 1);
        stepBytes(
            "invert", b, [](Bench& x) { x.form.click(Ctl::Command10); }, kCells);
        static const std::vector<FrameBytes> made(1000, FrameBytes{});
        stepBytes(
            "1000-frame insert", b,
            [](Bench& x) {
                x.form.edit([](Context& ctx) { return insertFramesAfter(ctx, made); }, Cmd::Generate);
            },
            made.size() * kCells);
    }

    Bench b(kFrames);
    // Each edit toggles one cell, every tenth on another frame.
    std::vector<double> editMs;
    for (int k = 0; k < kEdits; ++k) {
        if (k % 10 == 0) b.show(1 + (k * 97) % kFrames);
        const auto t0 = SteadyClock::now();
        b.clickCell(k);
        editMs.push_back(msSince(t0));
    }
    const std::size_t held = b.form.history().bytesHeld();
    std::printf("\nanimation: %d frames (%zu bytes); %d single-cell edits, %zu steps kept\n", kFrames,
                b.s().doc.frameStore().size(), kEdits, b.form.history().size());
    std::printf("history memory: %.1f KiB (%.1f bytes per edit; target under 2 MB)\n",
                static_cast<double>(held) / 1024.0, static_cast<double>(held) / kEdits);

    std::vector<double> undoMs, redoMs;
    for (int k = 0; k < kEdits; ++k) {
        const auto t0 = SteadyClock::now();
        b.form.undo();
        undoMs.push_back(msSince(t0));
    }
    for (int k = 0; k < kEdits; ++k) {
        const auto t0 = SteadyClock::now();
        b.form.redo();
        redoMs.push_back(msSince(t0));
    }
    const Stats e = stats(editMs), u = stats(undoMs), r = stats(redoMs);
    // The worst case is mostly the machine's doing (another process on the core); see the 99th.
    std::printf("one edit: median %.4f ms, 99th %.4f ms, worst %.4f ms\n", e.median, e.p99, e.worst);
    std::printf("one undo: median %.4f ms, 99th %.4f ms, worst %.4f ms (target under 1 ms)\n", u.median,
                u.p99, u.worst);
    std::printf("one redo: median %.4f ms, 99th %.4f ms, worst %.4f ms\n", r.median, r.p99, r.worst);
    if (b.form.canRedo()) return 1;

    // The bytes bound at work: no bound on the count, 16 MiB; single-cell edits with an invert
    // every fourth edit, over many frames.
    constexpr int kManyEdits = 100000;
    constexpr std::size_t kBound = std::size_t{16} << 20;
    Bench m(kFrames);
    m.form.setHistoryLimits(std::numeric_limits<std::size_t>::max(), kBound);
    std::size_t peak = 0, forgotten = 0, lastSize = 0;
    const auto t0 = SteadyClock::now();
    for (int k = 0; k < kManyEdits; ++k) {
        if (k % 10 == 0) m.show(1 + (k * 97) % kFrames);
        if (k % 4 == 3)
            m.form.click(Ctl::Command10);
        else
            m.clickCell(k);
        const std::size_t size = m.form.history().size();
        if (size <= lastSize) forgotten += lastSize + 1 - size;
        lastSize = size;
        peak = std::max(peak, m.form.history().bytesHeld());
    }
    const double ms = msSince(t0);
    std::printf("\nbytes bound %.0f MiB, count unbounded: %d edits (a quarter of them inverts) in %.0f ms\n",
                static_cast<double>(kBound) / (1 << 20), kManyEdits, ms);
    std::printf(
        "history: peak %.2f MiB, now %.2f MiB in %zu steps; %zu oldest steps forgotten; %s the bound\n",
        static_cast<double>(peak) / (1 << 20), static_cast<double>(m.form.history().bytesHeld()) / (1 << 20),
        m.form.history().size(), forgotten, peak <= kBound ? "under" : "OVER");
    return peak <= kBound ? 0 : 1;
}
