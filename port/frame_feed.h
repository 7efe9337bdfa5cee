#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "port/frame_output.h"

namespace glint {

// Hands the current frame to every frame output while output is on ("LPT on"): at once when it
// changes, and again whenever nothing was sent for a keep-alive interval (receivers such as WLED
// leave their live mode after a few seconds of silence). Switching off and closing send a dark
// frame. The GUI thread publishes; the keep-alive runs on a thread of its own, started by the
// first start(), so a process forked before that inherits no thread.
class FrameFeed {
public:
    static constexpr std::chrono::milliseconds kKeepAlive{1000};

    explicit FrameFeed(std::vector<std::unique_ptr<FrameOutput>> outputs, PixelMapping mapping = {},
                       std::chrono::nanoseconds keepAlive = kKeepAlive);
    ~FrameFeed();
    FrameFeed(const FrameFeed&) = delete;
    FrameFeed& operator=(const FrameFeed&) = delete;

    // The frame the matrix must show; sent at once when output is on and it differs from the
    // last one sent.
    void publish(const FrameBytes& frame);
    // "LPT on": the current frame goes out at once, then on every change and as keep-alive.
    void start();
    // "LPT off": a dark frame, then nothing until the next start().
    void stop();
    // End of the program: a dark frame when output was on, then the outputs are closed and
    // nothing more is sent.
    void close();

    // A new mapping applies from now on (a frame that looks different goes out at once).
    void setMapping(const PixelMapping& mapping);
    [[nodiscard]] PixelMapping mapping() const;
    [[nodiscard]] bool on() const;
    [[nodiscard]] bool empty() const { return outputs_.empty(); }
    [[nodiscard]] const std::vector<std::unique_ptr<FrameOutput>>& outputs() const { return outputs_; }

private:
    void sendLocked(const PixelFrame& pixels);
    void keepAlive();

    std::vector<std::unique_ptr<FrameOutput>> outputs_;
    const std::chrono::nanoseconds interval_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    PixelMapping mapping_;
    FrameBytes frame_{};
    PixelFrame lastSent_{};
    std::chrono::steady_clock::time_point lastSendTime_;
    bool on_ = false;
    bool closed_ = false;
    std::thread thread_;
};

}  // namespace glint
