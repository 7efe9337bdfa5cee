#pragma once

#include <functional>
#include <string>

#include "port/pixel_map.h"

namespace glint {

// A sink that takes whole frames (a networked LED controller), beside the register ports that
// take the scan's writes. FrameFeed serialises every call, so an output needs no lock of its own.
class FrameOutput {
public:
    virtual ~FrameOutput() = default;
    // Sends one frame. Best effort: a receiver that is away misses it, and the next frame (at the
    // latest the keep-alive) tries again.
    virtual void send(const PixelFrame& pixels) = 0;
    // For messages, e.g. "ddp:192.168.1.50:4048".
    [[nodiscard]] virtual std::string description() const = 0;
    // The last call; no send follows.
    virtual void close() {}
    // What darkens this output from another process that holds a copy of this one's resources
    // (the guardian, forked after the outputs are opened): it sends one dark frame.
    [[nodiscard]] virtual std::function<void()> darkFrameAct() const = 0;
};

}  // namespace glint
