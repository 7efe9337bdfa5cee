#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "port/frame_output.h"

namespace glint {

// DDP (Distributed Display Protocol) over UDP, as WLED, xLights, FPP and ESPixelStick receive it:
// one packet per frame, a 10-byte header and the 768 bytes of RGB.
inline constexpr std::uint16_t kDdpPort = 4048;
inline constexpr std::size_t kDdpHeaderBytes = 10;
inline constexpr std::uint8_t kDdpVersion1 = 0x40;  // flags: version 1 in the top two bits
inline constexpr std::uint8_t kDdpPush = 0x01;      // flags: show the data now
inline constexpr std::uint8_t kDdpRgb8 = 0x0B;      // data type: RGB, 8 bits a channel
inline constexpr std::uint8_t kDdpDisplay = 1;      // destination: the default output device
using DdpPacket = std::array<std::uint8_t, kDdpHeaderBytes + kPixelBytes>;

// A whole frame in one packet with the push flag; `sequence` is 1..15 (0 would mean "none").
DdpPacket ddpPacket(std::uint8_t sequence, const PixelFrame& pixels);

// Where "ddp:HOST[:PORT]" points; an IPv6 address with a port is written in brackets,
// ddp:[::1]:4048.
struct DdpAddress {
    std::string host;
    std::uint16_t port = kDdpPort;
};
// Nothing when the text after "ddp:" names no host or a port outside 1..65535.
bool parseDdpAddress(const std::string& portName, DdpAddress& address, std::string& error);

class DdpOutput : public FrameOutput {
public:
    // A connected, non-blocking UDP socket; the caller keeps it open until close().
    DdpOutput(int socket, std::string description);
    ~DdpOutput() override;
    DdpOutput(const DdpOutput&) = delete;
    DdpOutput& operator=(const DdpOutput&) = delete;

    void send(const PixelFrame& pixels) override;
    [[nodiscard]] std::string description() const override { return description_; }
    void close() override;
    [[nodiscard]] DarkFrameAct darkFrameAct() const override;

private:
    int socket_;
    std::string description_;
    std::uint8_t sequence_ = 0;
};

struct FrameOutputOpen {
    std::unique_ptr<FrameOutput> output;
    std::string error;   // empty when it was opened
    std::string notice;  // said once on stderr
};

// Opens "ddp:HOST[:PORT]": resolves HOST (a name or an address) and connects a UDP socket to it.
// Nothing is sent until output is switched on.
FrameOutputOpen openDdpOutput(const std::string& portName);

}  // namespace glint
