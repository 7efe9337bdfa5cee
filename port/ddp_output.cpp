/*
 * Builds DDP packets, resolves receiver names and sends frames over UDP without blocking.
 * DdpOutput keeps an IPv4 and an IPv6 socket and connects whichever matches the first reachable
 * resolved address. While the name is not found, send() retries the lookup at most once every
 * retry_. Problems are stored under a mutex for problem() and are cleared only after sends have
 * succeeded for a while. openDdpOutput reads the request, creates the sockets and tries to connect
 * once.
 */
#include "port/ddp_output.h"

#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glint {
namespace {

using Clock = std::chrono::steady_clock;

// A problem stays said this long after its last sign: a receiver that is away refuses only every
// other packet (the refusal comes back with the next send).
constexpr auto kProblemHold = std::chrono::seconds(3);

// False with errno set when the packet did not leave whole. A receiver that is away (ICMP "port
// unreachable" comes back as ECONNREFUSED on the next send) or a full buffer loses this frame;
// the next one tries again.
bool sendPacket(int socket, const DdpPacket& packet) {
    // MSG_DONTWAIT keeps a full socket buffer from stalling the sender thread, and MSG_NOSIGNAL
    // prevents SIGPIPE; a short send counts as a failure.
    return ::send(socket, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

// Turns a send or connect errno into a message; the UDP port appears only in the refusal case.
std::string sendProblem(int error, std::uint16_t port) {
    switch (error) {
        case ECONNREFUSED:
            return "the receiver refuses the frames (nothing listens on UDP port " + std::to_string(port) +
                   ")";
        case EHOSTUNREACH:
        case ENETUNREACH:
        case EHOSTDOWN:
        case ENETDOWN:
            return std::string("the receiver cannot be reached (") + std::strerror(error) + ")";
        default:
            return std::string("frames cannot be sent (") + std::strerror(error) + ")";
    }
}

}  // namespace

DdpPacket ddpPacket(std::uint8_t sequence, const PixelFrame& pixels) {
    DdpPacket packet{};
    // The `{}` initialization leaves bytes 4..7 (offset 0) at zero.
    packet[0] = kDdpVersion1 | kDdpPush;
    // Only the low four bits are kept, so sequences stay in 0..15.
    packet[1] = static_cast<std::uint8_t>(sequence & 0x0F);
    packet[2] = kDdpRgb8;
    packet[3] = kDdpDisplay;
    // Bytes 4..7: data offset 0, big-endian. Bytes 8..9: data length, big-endian.
    packet[8] = static_cast<std::uint8_t>(kPixelBytes >> 8);
    packet[9] = static_cast<std::uint8_t>(kPixelBytes & 0xFF);
    std::memcpy(packet.data() + kDdpHeaderBytes, pixels.data(), pixels.size());
    return packet;
}

DdpResolved resolveDdpAddress(const DdpAddress& address) {
    DdpResolved resolved;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // The service string is always a decimal port number, so no service lookup is needed.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address.port);
    if (const int rc = ::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        resolved.error = ::gai_strerror(rc);
        return resolved;
    }
    // Every address is kept in resolver order, and connect() tries them in that order.
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        DdpTarget target;
        // sockaddr_storage is large enough for an address of any family.
        std::memcpy(&target.address, ai->ai_addr, ai->ai_addrlen);
        target.length = ai->ai_addrlen;
        resolved.targets.push_back(target);
    }
    ::freeaddrinfo(found);
    return resolved;
}

DdpOutput::DdpOutput(DdpAddress address, std::string description, std::array<int, 2> sockets,
                     DdpResolver resolver, std::chrono::nanoseconds retry)
    : address_(std::move(address)),
      description_(std::move(description)),
      sockets_(sockets),
      resolver_(std::move(resolver)),
      retry_(retry) {}

DdpOutput::~DdpOutput() { close(); }

bool DdpOutput::connect() {
    // The time is stamped before the lookup, so a failed lookup also waits retry_ before send()
    // tries again.
    lastLookup_ = Clock::now();
    const DdpResolved resolved = resolver_(address_);
    if (!resolved.error.empty()) {
        noteProblem("the name " + address_.host + " is not found (" + resolved.error +
                    "); looking again every " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(retry_).count()) + " s");
        return false;
    }
    // This stays the error when no target has a socket of its family, for example only IPv6
    // addresses and no IPv6 socket.
    int lastError = EAFNOSUPPORT;
    for (const DdpTarget& target : resolved.targets) {
        const int socket = target.address.ss_family == AF_INET6 ? sockets_[1] : sockets_[0];
        if (socket < 0) continue;
        // Connecting a UDP socket only fixes its peer; the first target that succeeds is used, and
        // the problem is cleared.
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&target.address), target.length) == 0) {
            connected_ = socket;
            noteProblem({});
            return true;
        }
        lastError = errno;
    }
    noteProblem(sendProblem(lastError, address_.port));
    return false;
}

void DdpOutput::send(const PixelFrame& pixels) {
    if (connected_ < 0) {
        if (sockets_[0] < 0 && sockets_[1] < 0) return;  // closed
        // Closed outputs drop frames; an unresolved name is looked up again only once retry_ has
        // passed.
        if (Clock::now() - lastLookup_ < retry_ || !connect()) return;
    }
    // The sequence cycles 1, 2, ..., 15, 1: from 15, 15 % 15 + 1 gives 1. It never uses 0, which
    // stays free for the dark frame.
    sequence_ = static_cast<std::uint8_t>(sequence_ % 15 + 1);
    // A failed send keeps the connection, so the next frame goes to the same receiver again.
    if (sendPacket(connected_, ddpPacket(sequence_, pixels)))
        noteSent();
    else
        noteProblem(sendProblem(errno, address_.port));
}

void DdpOutput::close() {
    // Setting -1 marks the output closed for send() and darkFrameAct() and makes a second close()
    // harmless, for example from the destructor.
    for (int& socket : sockets_) {
        if (socket >= 0) ::close(socket);
        socket = -1;
    }
    connected_ = -1;
}

DarkFrameAct DdpOutput::darkFrameAct() const {
    std::vector<int> fds;
    for (const int socket : sockets_)
        if (socket >= 0) fds.push_back(socket);
    // An empty action means there is nothing for the guardian to send through.
    if (fds.empty()) return {};
    // Through whichever socket the program connected by then; the other one sends nowhere.
    return {[fds] {
                // The descriptors are captured by value, so the action does not touch this object.
                for (const int socket : fds) sendPacket(socket, ddpPacket(0, PixelFrame{}));
            },
            fds};
}

std::string DdpOutput::problem() const {
    std::lock_guard lock(problemMutex_);
    return problem_;
}

void DdpOutput::noteProblem(std::string problem) {
    std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
    // The time is recorded so that noteSent holds the message for kProblemHold.
    problemTime_ = Clock::now();
}

void DdpOutput::noteSent() {
    std::lock_guard lock(problemMutex_);
    // With a refusal at t, successful sends at t+1 s and t+2 s keep the message and the first
    // success at t+3 s or later clears it; a refusal on every other packet renews the time and
    // keeps it shown.
    if (!problem_.empty() && Clock::now() - problemTime_ >= kProblemHold) problem_.clear();
}

FrameOutputOpen openDdpOutput(const std::string& portName) {
    PortRequest request;
    FrameOutputOpen result;
    if (!parsePortRequest(portName, request, result.error)) return result;
    // Any other kind the parser accepts is an error here.
    if (request.kind != PortRequest::Kind::Ddp) {
        result.error = "\"" + portName + "\" is not a DDP receiver";
        return result;
    }
    return openDdpOutput(request);
}

FrameOutputOpen openDdpOutput(const PortRequest& request, const DdpResolver& resolver,
                              std::chrono::nanoseconds retry) {
    FrameOutputOpen result;
    // Either family may be unavailable; SOCK_CLOEXEC keeps the sockets out of exec'd programs,
    // while a fork still shares them.
    const std::array<int, 2> sockets = {::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0),
                                        ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    // Opening fails only when neither socket exists; errno then comes from the IPv6 attempt.
    if (sockets[0] < 0 && sockets[1] < 0) {
        result.error =
            "Cannot make a UDP socket for the DDP receiver " + request.ddp.host + ": " + std::strerror(errno);
        return result;
    }
    auto output = std::make_unique<DdpOutput>(request.ddp, request.text, sockets, resolver, retry);
    // A receiver that cannot be reached yet still yields an output, with a notice instead of an
    // error.
    if (!output->connect())
        result.notice = request.text + ": " + output->problem() + "; frames go out once it is found";
    result.output = std::move(output);
    return result;
}

}  // namespace glint
