#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "port/frame_output.h"

namespace glint {

// Hands the current frame to every frame output while output is on ("LPT on"): at once when it
// changes, and again whenever nothing was sent for a keep-alive interval (receivers such as WLED
// leave their live mode after a few seconds of silence). Switching off and closing send a dark
// frame.
//
// Each output is sent to by a thread of its own, so that a slow or stuck output (a name that
// takes long to resolve, olad reconnecting) never delays the caller (the GUI thread, which
// publishes after every event) nor the other outputs. A thread holds one frame waiting at most:
// the newest frame wins, frames it had no time for are dropped. The threads start with the first
// start(), so a process forked before that (the guardian) inherits none.
class FrameFeed {
public:
    static constexpr std::chrono::milliseconds kKeepAlive{1000};

    explicit FrameFeed(std::vector<std::unique_ptr<FrameOutput>> outputs, PixelMapping mapping = {},
                       std::chrono::nanoseconds keepAlive = kKeepAlive);
    ~FrameFeed();
    FrameFeed(const FrameFeed&) = delete;
    FrameFeed& operator=(const FrameFeed&) = delete;

    // The frame the matrix must show; handed to the outputs when output is on and it differs
    // from the last one handed over. Never waits for a send.
    void publish(const FrameBytes& frame);
    // "LPT on": the current frame goes out at once, then on every change and as keep-alive.
    void start();
    // "LPT off": a dark frame, then nothing until the next start().
    void stop();
    // End of the program: a dark frame when output was on, then each output is closed and
    // nothing more is sent. Waits until that is done.
    void close();
    // Waits, at most `bound`, until every frame handed over has gone out (before the process
    // stops on Ctrl+Z, the dark frame must have left). False when the bound ran out.
    bool waitUntilSent(std::chrono::milliseconds bound);

    // A new mapping applies from now on (a frame that looks different goes out at once).
    void setMapping(const PixelMapping& mapping);
    [[nodiscard]] PixelMapping mapping() const;
    [[nodiscard]] bool on() const;
    [[nodiscard]] bool empty() const { return outputs_.empty(); }
    [[nodiscard]] const std::vector<std::unique_ptr<FrameOutput>>& outputs() const { return outputs_; }
    // What is wrong with the outputs now ("ddp:panel.local: the name is not found ..."), one
    // entry per output in trouble; empty when all is well. Any thread may ask.
    [[nodiscard]] std::vector<std::string> problems() const;

private:
    class Sender;
    void handOver(const PixelFrame& pixels, bool keepAlive);
    void handOverIfChanged();

    std::vector<std::unique_ptr<FrameOutput>> outputs_;
    std::vector<std::unique_ptr<Sender>> senders_;  // one per output, from the first start()
    const std::chrono::nanoseconds interval_;
    mutable std::mutex mutex_;
    PixelMapping mapping_;
    FrameBytes frame_{};
    PixelFrame lastHanded_{};
    bool on_ = false;
    bool closed_ = false;
};

}  // namespace glint
