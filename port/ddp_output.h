#pragma once

#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "port/frame_output.h"
#include "port/port_request.h"

namespace glint {

// DDP (Distributed Display Protocol) over UDP, as WLED, xLights, FPP and ESPixelStick receive it:
// one packet per frame, a 10-byte header and the 768 bytes of RGB.
inline constexpr std::size_t kDdpHeaderBytes = 10;
inline constexpr std::uint8_t kDdpVersion1 = 0x40;  // flags: version 1 in the top two bits
inline constexpr std::uint8_t kDdpPush = 0x01;      // flags: show the data now
inline constexpr std::uint8_t kDdpRgb8 = 0x0B;      // data type: RGB, 8 bits a channel
inline constexpr std::uint8_t kDdpDisplay = 1;      // destination: the default output device
using DdpPacket = std::array<std::uint8_t, kDdpHeaderBytes + kPixelBytes>;

// A whole frame in one packet with the push flag. `sequence` is 1..15, or 0 for "not used": a
// receiver that skips packets out of sequence takes a packet of sequence 0 whatever came before
// (the guardian's dark frame, sent after a program whose count it cannot know).
DdpPacket ddpPacket(std::uint8_t sequence, const PixelFrame& pixels);

// Where a receiver's name leads: its addresses, or why there are none.
struct DdpTarget {
    sockaddr_storage address{};
    socklen_t length = 0;
};
struct DdpResolved {
    std::vector<DdpTarget> targets;
    std::string error;  // set when the name is not found
};
using DdpResolver = std::function<DdpResolved(const DdpAddress&)>;
// Through the system's resolver (getaddrinfo: DNS, mDNS names such as wled.local, /etc/hosts).
DdpResolved resolveDdpAddress(const DdpAddress& address);

// A DDP receiver that may not be found yet: a receiver switched off, whose name does not
// resolve, keeps the program running. Its name is looked up again (at most every `retry`) while
// frames are sent, and frames go out once it resolves. An IPv4 and an IPv6 socket are made when
// the output is opened, so that the guardian, forked then, holds whichever of them is connected
// later (a connection belongs to the socket that both processes share).
class DdpOutput : public FrameOutput {
public:
    static constexpr std::chrono::seconds kRetry{5};

    DdpOutput(DdpAddress address, std::string description, std::array<int, 2> sockets, DdpResolver resolver,
              std::chrono::nanoseconds retry = kRetry);
    ~DdpOutput() override;
    DdpOutput(const DdpOutput&) = delete;
    DdpOutput& operator=(const DdpOutput&) = delete;

    void send(const PixelFrame& pixels) override;
    [[nodiscard]] std::string description() const override { return description_; }
    void close() override;
    [[nodiscard]] DarkFrameAct darkFrameAct() const override;
    [[nodiscard]] std::string problem() const override;

    // Looks the name up and connects; false (and problem() says why) when it is not found.
    bool connect();

private:
    void noteProblem(std::string problem);
    void noteSent();

    DdpAddress address_;
    std::string description_;
    std::array<int, 2> sockets_;  // IPv4, IPv6; -1 where the system has none
    DdpResolver resolver_;
    std::chrono::nanoseconds retry_;
    int connected_ = -1;  // the socket in use, once the name resolved
    std::chrono::steady_clock::time_point lastLookup_;
    std::uint8_t sequence_ = 0;
    mutable std::mutex problemMutex_;
    std::string problem_;
    std::chrono::steady_clock::time_point problemTime_;
};

struct FrameOutputOpen {
    std::unique_ptr<FrameOutput> output;
    std::string error;   // empty when it was opened
    std::string notice;  // said once on stderr
};

// Opens "ddp:HOST[:PORT]": makes the sockets and looks HOST (a name or an address) up. A name
// that is not found is said in the notice, not an error. Nothing is sent until output is on.
FrameOutputOpen openDdpOutput(const PortRequest& request, const DdpResolver& resolver = resolveDdpAddress,
                              std::chrono::nanoseconds retry = DdpOutput::kRetry);
// The same for a --port value that is first read.
FrameOutputOpen openDdpOutput(const std::string& portName);

}  // namespace glint
