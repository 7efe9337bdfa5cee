#pragma once

#include <functional>
#include <string>
#include <vector>

#include "port/pixel_map.h"

namespace glint {

// What darkens an output from another process: `run` sends one dark frame, through the open
// files `fds` (inherited across fork) or through connections of its own.
struct DarkFrameAct {
    std::function<void()> run;
    std::vector<int> fds;
};

// A sink that takes whole frames (a networked LED controller), beside the register ports that
// take the scan's writes. FrameFeed calls send() and close() from one thread of the output's own,
// one call at a time; problem() may be asked from any thread.
class FrameOutput {
public:
    virtual ~FrameOutput() = default;
    // Sends one frame. Best effort: a receiver that is away misses it, and the next frame (at the
    // latest the keep-alive) tries again.
    virtual void send(const PixelFrame& pixels) = 0;
    // For messages, e.g. "ddp:wled.local:4048".
    [[nodiscard]] virtual std::string description() const = 0;
    // The last call; no send follows.
    virtual void close() {}
    // What keeps frames from arriving now (the receiver's name not found, the receiver refusing,
    // olad gone), in words for the window; empty while all is well.
    [[nodiscard]] virtual std::string problem() const { return {}; }
    // What darkens this output from the guardian, a process forked after the outputs are opened
    // that acts when the program is gone.
    [[nodiscard]] virtual DarkFrameAct darkFrameAct() const = 0;
};

}  // namespace glint
