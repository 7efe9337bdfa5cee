#pragma once

// A DDP receiver on 127.0.0.1 for the tests and benchmarks of the frame outputs: it binds a port
// the system chooses, so test programs running at once never clash. Standard library and POSIX
// sockets only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "port/ddp_output.h"

namespace glint::fakes {

// One received packet, decoded.
struct DdpFrame {
    std::uint8_t flags = 0;
    std::uint8_t sequence = 0;
    std::uint8_t dataType = 0;
    std::uint8_t destination = 0;
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
    std::size_t size = 0;  // bytes received in all
    PixelFrame pixels{};
    std::chrono::steady_clock::time_point arrived;
};

class DdpReceiver {
public:
    DdpReceiver() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~DdpReceiver() { ::close(fd_); }
    DdpReceiver(const DdpReceiver&) = delete;
    DdpReceiver& operator=(const DdpReceiver&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] std::string portName() const { return "ddp:127.0.0.1:" + std::to_string(port_); }

    // The next packet, or nothing when none came within `timeout`.
    std::optional<DdpFrame> next(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
        std::array<std::uint8_t, 2048> buf{};
        const ssize_t n = ::recv(fd_, buf.data(), buf.size(), 0);
        if (n < static_cast<ssize_t>(kDdpHeaderBytes)) return std::nullopt;
        DdpFrame f;
        f.arrived = std::chrono::steady_clock::now();
        f.size = static_cast<std::size_t>(n);
        f.flags = buf[0];
        f.sequence = buf[1] & 0x0F;
        f.dataType = buf[2];
        f.destination = buf[3];
        f.offset = (std::uint32_t{buf[4]} << 24) | (std::uint32_t{buf[5]} << 16) |
                   (std::uint32_t{buf[6]} << 8) | buf[7];
        f.length = static_cast<std::uint16_t>((buf[8] << 8) | buf[9]);
        const std::size_t data = std::min<std::size_t>(f.size - kDdpHeaderBytes, f.pixels.size());
        std::memcpy(f.pixels.data(), buf.data() + kDdpHeaderBytes, data);
        return f;
    }
    // Packets until the first whose pixels are `wanted`; nothing if none came in time.
    std::optional<DdpFrame> until(const PixelFrame& wanted,
                                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            auto f = next(std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now()));
            if (f && f->pixels == wanted) return f;
        }
        return std::nullopt;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace glint::fakes
