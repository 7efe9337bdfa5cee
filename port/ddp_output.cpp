#include "port/ddp_output.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glint {
namespace {

constexpr const char* kPrefix = "ddp:";

bool sendPacket(int socket, const DdpPacket& packet) {
    // A receiver that is away (ICMP "port unreachable" comes back as ECONNREFUSED on the next
    // send) or a full buffer loses this frame; the next one tries again.
    return ::send(socket, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

}  // namespace

DdpPacket ddpPacket(std::uint8_t sequence, const PixelFrame& pixels) {
    DdpPacket packet{};
    packet[0] = kDdpVersion1 | kDdpPush;
    packet[1] = static_cast<std::uint8_t>(sequence & 0x0F);
    packet[2] = kDdpRgb8;
    packet[3] = kDdpDisplay;
    // Bytes 4..7: data offset 0, big-endian. Bytes 8..9: data length, big-endian.
    packet[8] = static_cast<std::uint8_t>(kPixelBytes >> 8);
    packet[9] = static_cast<std::uint8_t>(kPixelBytes & 0xFF);
    std::memcpy(packet.data() + kDdpHeaderBytes, pixels.data(), pixels.size());
    return packet;
}

bool parseDdpAddress(const std::string& portName, DdpAddress& address, std::string& error) {
    const std::string usage = "use ddp:HOST or ddp:HOST:PORT, e.g. ddp:wled.local or ddp:[::1]:4048";
    std::string rest = portName.substr(std::strlen(kPrefix));
    std::string portText;
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos || (close + 1 < rest.size() && rest[close + 1] != ':')) {
            error = "\"" + portName + "\" is not a DDP address: " + usage;
            return false;
        }
        if (close + 1 < rest.size()) portText = rest.substr(close + 2);
        rest = rest.substr(1, close - 1);
    } else if (const auto colon = rest.find(':');
               colon != std::string::npos && rest.find(':', colon + 1) == std::string::npos) {
        portText = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    address.host = rest;
    address.port = kDdpPort;
    if (address.host.empty()) {
        error = "\"" + portName + "\" names no host: " + usage;
        return false;
    }
    if (portText.empty() && portName.back() != ':') return true;
    const bool digits = !portText.empty() && portText.size() <= 5 &&
                        portText.find_first_not_of("0123456789") == std::string::npos;
    const long port = digits ? std::stol(portText) : 0;
    if (port < 1 || port > 65535) {
        error = "\"" + portName + "\": the UDP port must be a number from 1 to 65535";
        return false;
    }
    address.port = static_cast<std::uint16_t>(port);
    return true;
}

DdpOutput::DdpOutput(int socket, std::string description)
    : socket_(socket), description_(std::move(description)) {}

DdpOutput::~DdpOutput() { close(); }

void DdpOutput::send(const PixelFrame& pixels) {
    if (socket_ < 0) return;
    sequence_ = static_cast<std::uint8_t>(sequence_ % 15 + 1);
    sendPacket(socket_, ddpPacket(sequence_, pixels));
}

void DdpOutput::close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

DarkFrameAct DdpOutput::darkFrameAct() const {
    const int socket = socket_;
    if (socket < 0) return {};
    return {[socket] { sendPacket(socket, ddpPacket(1, PixelFrame{})); }, {socket}};
}

FrameOutputOpen openDdpOutput(const std::string& portName) {
    FrameOutputOpen result;
    DdpAddress address;
    if (!parseDdpAddress(portName, address, result.error)) return result;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address.port);
    if (const int rc = ::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        result.error = "Cannot find the DDP receiver " + address.host + ": " + ::gai_strerror(rc);
        return result;
    }
    int lastErrno = 0;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            lastErrno = errno;
            continue;
        }
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) {
            lastErrno = errno;
            ::close(fd);
            continue;
        }
        ::freeaddrinfo(found);
        result.output = std::make_unique<DdpOutput>(fd, portName);
        return result;
    }
    ::freeaddrinfo(found);
    result.error = "Cannot reach the DDP receiver " + address.host + " (UDP port " + service +
                   "): " + std::strerror(lastErrno);
    return result;
}

}  // namespace glint
