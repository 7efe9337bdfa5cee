// The undo history on a large animation: the memory it holds after 1000 single-cell edits of a
// 10,000-frame animation (target: under 2 MB), and the time of one undo there (target: under 1 ms).
// The edits go through the window model as drawn cells, spread over many frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

}  // namespace

int main() {
    NullPort port;
    PortLink link(port, Edition::Full);
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.5};
    Form1 form(Edition::Full, link, nullptr, dialogs, clock, random);
    form.load();
    WindowState& s = form.stateForTest();
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(kFrames) * kCells);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 31);
    s.doc.assign(std::move(cells));

    // Each edit toggles one cell, every tenth on another frame.
    std::vector<double> editMs;
    for (int k = 0; k < kEdits; ++k) {
        if (k % 10 == 0) {
            s.doc.setCurrentFrame(1 + (k * 97) % kFrames);
        }
        const auto t0 = SteadyClock::now();
        form.gridMouseMove(static_cast<float>((k % 16) * 240 + 120),
                           static_cast<float>((k / 16 % 16) * 240 + 120));
        form.gridMouseUp();
        editMs.push_back(msSince(t0));
    }
    const std::size_t held = form.history().bytesHeld();
    std::printf("animation: %d frames (%zu bytes); %d single-cell edits, %zu steps kept\n", kFrames,
                s.doc.frameStore().size(), kEdits, form.history().size());
    std::printf("history memory: %.1f KiB (%.1f bytes per edit; target under 2 MB)\n",
                static_cast<double>(held) / 1024.0, static_cast<double>(held) / kEdits);

    std::vector<double> undoMs, redoMs;
    for (int k = 0; k < kEdits; ++k) {
        const auto t0 = SteadyClock::now();
        form.undo();
        undoMs.push_back(msSince(t0));
    }
    for (int k = 0; k < kEdits; ++k) {
        const auto t0 = SteadyClock::now();
        form.redo();
        redoMs.push_back(msSince(t0));
    }
    const Stats e = stats(editMs), u = stats(undoMs), r = stats(redoMs);
    // The worst case is mostly the machine's doing (another process on the core); see the 99th.
    std::printf("one edit: median %.4f ms, 99th %.4f ms, worst %.4f ms\n", e.median, e.p99, e.worst);
    std::printf("one undo: median %.4f ms, 99th %.4f ms, worst %.4f ms (target under 1 ms)\n", u.median,
                u.p99, u.worst);
    std::printf("one redo: median %.4f ms, 99th %.4f ms, worst %.4f ms\n", r.median, r.p99, r.worst);
    return form.canRedo() ? 1 : 0;
}
