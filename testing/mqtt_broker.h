/*
 * Runs a private mosquitto broker as a child process and gives tests a client that records what it
 * receives. Broker writes a throwaway config folder, forks and execs the broker, then polls its
 * TCP port until it answers or 20 seconds pass; ready() reports which happened. Listener connects
 * through libmosquitto on a background loop thread, whose callbacks subscribe, flag the
 * subscription and append messages under a mutex. Tests should wait for ready(), then
 * waitSubscribed(), before expecting traffic, since only retained messages reach a subscription
 * made later.
 */
#pragma once

// A private mosquitto for the tests: a configuration of its own that listens on 127.0.0.1 only, on a
// port free now, lets anyone in and keeps nothing on disk; and a client that records every message
// it sees. Link libmosquitto to use it.

#include <fcntl.h>
#include <mosquitto.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/olad_process.h"

namespace glint::mqtttest {

inline constexpr const char* kMosquitto = "/usr/sbin/mosquitto";

inline bool brokerInstalled() { return ::access(kMosquitto, X_OK) == 0; }

class Broker {
public:
    Broker() : port_(olatest::privatePort()) {
        char pattern[] = "/tmp/glint-mqtt-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // Owner gets full access; others may read the folder and enter it, so a broker running
        // under another user can still open the config.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
        const std::string config = (dir_ / "mosquitto.conf").string();
        std::ofstream(config) << "listener " << port_ << " 127.0.0.1\n"
                              << "allow_anonymous true\npersistence false\nlog_dest stderr\n";
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only the child runs this: the config sends the log to stderr, so stderr is pointed
            // at the folder's log file. If exec fails, the child leaves with status 127.
            const int log = ::open((dir_ / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(log, STDERR_FILENO);
            ::execl(kMosquitto, kMosquitto, "-c", config.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls every 20 ms. A broker that exits early is not noticed and simply leaves ready_
        // false at the deadline.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end && !ready_) {
            ready_ = olatest::portAnswers(port_);
            if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Stops and reaps the child only if fork gave it a pid. Removal takes an error_code so the
    // destructor never throws.
    ~Broker() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    std::filesystem::path dir_;
    std::uint16_t port_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

struct Message {
    std::string topic;
    std::string payload;
    bool retained = false;
};

// Subscribes to `pattern` and keeps what arrives; sends what a test asks.
class Listener {
public:
    Listener(const Broker& broker, const std::string& pattern) : pattern_(pattern) {
        mosquitto_lib_init();
        // Clean session; `this` is the userdata that every callback casts back to reach the
        // Listener.
        client_ = mosquitto_new(nullptr, true, this);
        // Subscribing here, with QoS 1, renews the subscription on every connect, including
        // reconnects.
        mosquitto_connect_callback_set(client_, [](mosquitto* client, void* self, int) {
            mosquitto_subscribe(client, nullptr, static_cast<Listener*>(self)->pattern_.c_str(), 1);
        });
        mosquitto_subscribe_callback_set(client_, [](mosquitto*, void* self, int, int, const int*) {
            auto* listener = static_cast<Listener*>(self);
            const std::lock_guard lock(listener->mutex_);
            listener->subscribed_ = true;
        });
        // Runs on the loop thread, hence the lock. The payload is copied by its length, as it need
        // not end in a null byte.
        mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* m) {
            auto* listener = static_cast<Listener*>(self);
            const std::lock_guard lock(listener->mutex_);
            listener->messages_.push_back(
                {m->topic,
                 std::string(static_cast<const char*>(m->payload), static_cast<std::size_t>(m->payloadlen)),
                 m->retain});
        });
        // Keepalive of 30 seconds. loop_start then runs the network loop and all callbacks on a
        // thread of its own.
        mosquitto_connect(client_, "127.0.0.1", broker.port(), 30);
        mosquitto_loop_start(client_);
    }
    ~Listener() {
        // Disconnect comes first, so the non-forced loop_stop finds the loop thread already
        // ending.
        mosquitto_disconnect(client_);
        mosquitto_loop_stop(client_, false);
        mosquitto_destroy(client_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // QoS 1, not retained; the publish result is ignored.
    void send(const std::string& topic, const std::string& payload) {
        mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                          1, false);
    }
    [[nodiscard]] std::vector<Message> messages() {
        const std::lock_guard lock(mutex_);
        return messages_;
    }
    // The newest payload on `topic`, or "(none)".
    [[nodiscard]] std::string last(const std::string& topic) {
        const std::lock_guard lock(mutex_);
        // Walks from the newest message, so the most recent payload on the topic wins.
        for (auto m = messages_.rbegin(); m != messages_.rend(); ++m)
            if (m->topic == topic) return m->payload;
        return "(none)";
    }
    // Waits, running `pump` between looks, until `topic`'s newest payload is `payload`; false after
    // a bound.
    bool waitFor(const std::string& topic, const std::string& payload,
                 const std::function<void()>& pump = {}) {
        return waitUntil([&] { return last(topic) == payload; }, pump);
    }
    // Polls every 5 ms for up to 20 seconds. `pump` lets a single-threaded test process its own
    // events between looks. The last check after the deadline still counts a late success.
    bool waitUntil(const std::function<bool()>& done, const std::function<void()>& pump = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            if (pump) pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool waitSubscribed() {
        return waitUntil([this] {
            const std::lock_guard lock(mutex_);
            return subscribed_;
        });
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    std::string pattern_;
    mosquitto* client_ = nullptr;
    std::mutex mutex_;
    std::vector<Message> messages_;
    bool subscribed_ = false;
};

}  // namespace glint::mqtttest
