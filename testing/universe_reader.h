/*
 * Connects to an olad on loopback at the given port, registers for two consecutive universes and
 * then reads their data back through FetchDMX. Every request is made synchronous by run(), which
 * pumps the private SelectServer until a callback sets the awaited flag or ten seconds pass. The
 * constructor needs both register answers before ok() is true. waitFor builds on fetch, polling
 * both universes until together they equal a wanted frame. A reader whose connection failed keeps
 * a null socket and client.
 */
#pragma once

// OLA's own client reading back what a private olad holds (see olad_process.h).

#include <ola/DmxBuffer.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPSocket.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "port/ola/ola_output.h"

namespace glint::olatest {

using namespace std::chrono_literals;

// OLA's client, listening to two universes of a private olad.
class UniverseReader {
public:
    // If Connect fails, socket_ stays null and the constructor returns before a client exists, so
    // ok() reports false.
    UniverseReader(std::uint16_t port, unsigned universe) : universe_(universe) {
        socket_.reset(ola::network::TCPSocket::Connect(
            ola::network::IPV4SocketAddress(ola::network::IPV4Address::Loopback(), port)));
        if (!socket_) return;
        client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
        client_->Setup();
        ss_.AddReadDescriptor(socket_.get());
        // A universe exists in olad once someone takes part in it: registering creates both.
        for (unsigned u : {universe, universe + 1})
            client_->RegisterUniverse(u, ola::client::REGISTER,
                                      ola::NewSingleCallback(this, &UniverseReader::done));
        // done counts every answer, success or not, so ok() only says both registrations were
        // answered within the ten seconds.
        run([this] { return answers_ == 2; });
    }
    // The descriptor was added only when the socket existed, so it is removed only then.
    ~UniverseReader() {
        if (socket_) ss_.RemoveReadDescriptor(socket_.get());
        if (client_) client_->Stop();
    }
    [[nodiscard]] bool ok() const { return socket_ != nullptr && answers_ == 2; }

    // The data of one universe as olad holds it now.
    std::optional<std::vector<std::uint8_t>> fetch(unsigned universe) {
        std::optional<std::vector<std::uint8_t>> got;
        bool answered = false;
        // The callback writes into the two locals through pointers, and run keeps pumping until it
        // has set `answered`.
        client_->FetchDMX(universe, ola::NewSingleCallback(this, &UniverseReader::fetched, &got, &answered));
        run([&] { return answered; });
        return got;
    }
    // Both universes as one frame's bytes, once they hold `wanted` (nothing if they never do).
    bool waitFor(const PixelFrame& wanted, const std::function<void()>& sendAgain = {}) {
        // This deadline bounds the polling loop, but each fetch may itself wait up to ten seconds,
        // so a call can run past it.
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            if (sendAgain) sendAgain();
            auto a = fetch(universe_);
            auto b = fetch(universe_ + 1);
            // The first universe must be full at kOlaChannels bytes and the second holds the rest.
            // For a frame of kOlaChannels + n bytes, b must hold exactly n, matching wanted's
            // bytes from kOlaChannels on.
            if (a && b && a->size() == kOlaChannels && a->size() + b->size() == wanted.size() &&
                std::equal(a->begin(), a->end(), wanted.begin()) &&
                std::equal(b->begin(), b->end(), wanted.begin() + kOlaChannels))
                return true;
            // The pause gives olad time to take in a resent frame before the next poll.
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

private:
    void done(const ola::client::Result&) { ++answers_; }
    void fetched(std::optional<std::vector<std::uint8_t>>* got, bool* answered,
                 const ola::client::Result& result, const ola::client::DMXMetadata&,
                 const ola::DmxBuffer& data) {
        *answered = true;
        // On a failed fetch `got` stays empty, so fetch returns nothing, yet `answered` is set and
        // the wait ends at once.
        if (result.Success()) {
            const std::string bytes = data.Get();
            *got = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
        }
    }
    // The condition is checked before each RunOnce, so one already met costs no waiting. Each
    // RunOnce blocks at most 50 ms.
    void run(const std::function<bool()>& finished) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!finished() && std::chrono::steady_clock::now() < end)
            ss_.RunOnce(ola::TimeInterval(0, 50000));
    }

    unsigned universe_;
    ola::io::SelectServer ss_;
    std::unique_ptr<ola::network::TCPSocket> socket_;
    std::unique_ptr<ola::client::OlaClient> client_;
    // Answers to the two RegisterUniverse calls, raised by done.
    int answers_ = 0;
};

}  // namespace glint::olatest
