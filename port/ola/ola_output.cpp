#include "port/ola/ola_output.h"

#include <ola/DmxBuffer.h>
#include <ola/client/StreamingClient.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace glint {
namespace {

constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr auto kDrainTime = std::chrono::milliseconds(100);

std::unique_ptr<ola::client::StreamingClient> connectTo(std::uint16_t rpcPort) {
    ola::client::StreamingClient::Options options;
    options.auto_start = false;  // never start a daemon of our own
    options.server_port = rpcPort;
    auto client = std::make_unique<ola::client::StreamingClient>(options);
    if (!client->Setup()) return nullptr;
    return client;
}

// Both universes of one frame; false when the connection broke.
bool sendFrame(ola::client::StreamingClient& client, unsigned universe, const PixelFrame& pixels) {
    ola::DmxBuffer first(pixels.data(), kOlaChannels);
    ola::DmxBuffer second(pixels.data() + kOlaChannels, static_cast<unsigned>(pixels.size()) - kOlaChannels);
    return client.SendDmx(universe, first) && client.SendDmx(universe + 1, second);
}

// The streaming client has no answer to wait for, and olad drops what it has not read yet when
// the connection closes: it is given the time to take the last frame (the dark one) first.
void hangUp(ola::client::StreamingClient& client) {
    std::this_thread::sleep_for(kDrainTime);
    client.Stop();
}

}  // namespace

OlaOutput::OlaOutput(const OlaAddress& address, std::string description)
    : address_(address), description_(std::move(description)) {}

OlaOutput::~OlaOutput() { close(); }

bool OlaOutput::connect() {
    lastAttempt_ = std::chrono::steady_clock::now();
    client_ = connectTo(address_.rpcPort);
    std::lock_guard lock(problemMutex_);
    problem_ = client_ ? std::string()
                       : (lost_ ? "lost the connection to olad" : "olad does not answer") +
                             std::string(" on port ") + std::to_string(address_.rpcPort) +
                             "; trying again every second (start it with \"olad -f\")";
    return client_ != nullptr;
}

std::string OlaOutput::problem() const {
    std::lock_guard lock(problemMutex_);
    return problem_;
}

void OlaOutput::send(const PixelFrame& pixels) {
    if (!client_) {
        if (std::chrono::steady_clock::now() - lastAttempt_ < kRetryInterval || !connect()) return;
        if (lost_) std::fprintf(stderr, "%s: olad is back; frames go out again\n", description_.c_str());
        lost_ = false;
    }
    if (sendFrame(*client_, address_.universe, pixels)) return;
    client_->Stop();
    client_.reset();
    if (!lost_)
        std::fprintf(stderr, "%s: lost the connection to olad; trying again every second. %s\n",
                     description_.c_str(), olaNotRunning(address_).c_str());
    lost_ = true;
    std::lock_guard lock(problemMutex_);
    problem_ = "lost the connection to olad on port " + std::to_string(address_.rpcPort) +
               "; trying again every second (start it with \"olad -f\")";
}

void OlaOutput::close() {
    if (client_) hangUp(*client_);
    client_.reset();
}

DarkFrameAct OlaOutput::darkFrameAct() const {
    const OlaAddress address = address_;
    auto run = [address] {
        // The program's own connection closed as it ended; olad lets go of its frame first, so
        // that the dark one is not merged with it (the brighter of the two would win).
        std::this_thread::sleep_for(kDrainTime);
        if (auto client = connectTo(address.rpcPort)) {
            sendFrame(*client, address.universe, PixelFrame{});
            hangUp(*client);
        }
    };
    return {run, {}};  // a connection of its own: nothing to keep open
}

std::string olaNotRunning(const OlaAddress& address) {
    std::string text = "olad, the OLA daemon, does not answer on 127.0.0.1 port " +
                       std::to_string(address.rpcPort) +
                       ". Start it as an ordinary user (it refuses root) with \"olad -f";
    if (address.rpcPort != kOlaRpcPort) text += " --rpc-port " + std::to_string(address.rpcPort);
    text += "\", or as a service with \"sudo service olad start\"; frames reach universe " +
            std::to_string(address.universe) + " once it runs.";
    return text;
}

FrameOutputOpen openOlaOutput(const std::string& portName) {
    PortRequest request;
    FrameOutputOpen result;
    if (!parsePortRequest(portName, request, result.error)) return result;
    if (request.kind != PortRequest::Kind::Ola) {
        result.error = "\"" + portName + "\" is not olad";
        return result;
    }
    return openOlaOutput(request);
}

FrameOutputOpen openOlaOutput(const PortRequest& request) {
    FrameOutputOpen result;
    const OlaAddress& address = request.ola;
    const std::string& portName = request.text;
    // A write to a daemon that has just gone away must not end the program: the client writes to
    // a TCP socket, and the lost connection is noticed and mended on the next frame instead.
    std::signal(SIGPIPE, SIG_IGN);
    auto output = std::make_unique<OlaOutput>(address, portName);
    if (!output->connect()) result.notice = olaNotRunning(address);
    result.output = std::move(output);
    return result;
}

}  // namespace glint
