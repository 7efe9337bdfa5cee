#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "port/ddp_output.h"
#include "port/frame_output.h"
#include "port/port_request.h"

namespace ola::client {
class StreamingClient;
}

namespace glint {

inline constexpr unsigned kOlaChannels = 510;  // 170 RGB pixels fill one universe

// Frames to OLA through its streaming client: pixels 0..169 on the universe, 170..255 on the
// next one (WLED's layout for a panel larger than one universe). When olad goes away the output
// says so once and connects again, at most once a second, until olad is back.
class OlaOutput : public FrameOutput {
public:
    OlaOutput(const OlaAddress& address, std::string description);
    ~OlaOutput() override;
    OlaOutput(const OlaOutput&) = delete;
    OlaOutput& operator=(const OlaOutput&) = delete;

    void send(const PixelFrame& pixels) override;
    [[nodiscard]] std::string description() const override { return description_; }
    void close() override;
    // A fresh client in the calling process sends the dark frame to both universes.
    [[nodiscard]] DarkFrameAct darkFrameAct() const override;
    [[nodiscard]] std::string problem() const override;

    // Tries to connect now; false when olad does not answer.
    bool connect();
    [[nodiscard]] bool connected() const { return client_ != nullptr; }

private:
    OlaAddress address_;
    std::string description_;
    std::unique_ptr<ola::client::StreamingClient> client_;
    std::chrono::steady_clock::time_point lastAttempt_;
    bool lost_ = false;  // the connection broke and has not come back yet
    mutable std::mutex problemMutex_;
    std::string problem_;
};

// How to start olad, for the message that says it is not running.
std::string olaNotRunning(const OlaAddress& address);

// Opens "ola[:UNIVERSE[:RPCPORT]]". A daemon that is not running is not an error: the notice says
// how to start it, and frames reach it once it runs.
FrameOutputOpen openOlaOutput(const PortRequest& request);
// The same for a --port value that is first read.
FrameOutputOpen openOlaOutput(const std::string& portName);

}  // namespace glint
