#pragma once

#include <cstdint>
#include <string>

namespace glint {

inline constexpr std::uint16_t kDefaultDirectBase = 0x378;
inline constexpr std::uint16_t kLastDirectBase = 0xFFFD;  // the control register, BASE + 2, is a port too
inline constexpr std::uint16_t kDdpPort = 4048;           // where DDP receivers listen
inline constexpr std::uint16_t kOlaRpcPort = 9010;        // where olad listens for its clients

// "ddp:HOST[:PORT]"; an IPv6 address with a port is written in brackets, ddp:[::1]:4048.
struct DdpAddress {
    std::string host;
    std::uint16_t port = kDdpPort;
};

// "ola[:UNIVERSE[:RPCPORT]]": the frame takes UNIVERSE and the next one.
struct OlaAddress {
    unsigned universe = 1;
    std::uint16_t rpcPort = kOlaRpcPort;
};

// One value of --port, read once: the backends, the port lock and the outputs all take this.
struct PortRequest {
    enum class Kind {
        Auto,     // /dev/parport0 when it exists, else the virtual matrix
        Device,   // /dev/parportN through ppdev
        Direct,   // raw port I/O at `base`
        Virtual,  // the board model in a window
        Record,   // a log of every write into `path`
        Ddp,      // a DDP receiver
        Ola,      // olad
    };
    Kind kind = Kind::Auto;
    std::string text;                         // as given, for messages
    std::string path;                         // Auto and Device: the device node; Record: the file
    std::uint16_t base = kDefaultDirectBase;  // Direct
    DdpAddress ddp;
    OlaAddress ola;

    // Opened with whatever privilege the program started with, before it gives it up.
    [[nodiscard]] bool needsPrivilege() const {
        return kind == Kind::Auto || kind == Kind::Device || kind == Kind::Direct;
    }
    // Takes register writes (the scan); the others take whole frames.
    [[nodiscard]] bool takesRegisterWrites() const { return kind != Kind::Ddp && kind != Kind::Ola; }
};

// Reads one --port value; false with `error` set (naming the value and what is accepted) when it
// is not one.
bool parsePortRequest(const std::string& text, PortRequest& request, std::string& error);

// What --port accepts, for messages.
inline constexpr const char* kPortChoices =
    "auto, /dev/parportN, direct[:BASE], virtual, record:FILE, ddp:HOST[:PORT] or ola[:UNIVERSE[:RPCPORT]]";

}  // namespace glint
