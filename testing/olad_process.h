#pragma once

// A private olad for the tests: started as an unprivileged user (olad refuses root), with a
// configuration folder of its own in which every plugin except Dummy is disabled, no web server,
// no DNS-SD, and an RPC port of this test process's own, so nothing reaches any network and test
// programs running at once in several build trees never meet.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace glint::olatest {

inline constexpr const char* kOlad = "/usr/bin/olad";

// The plugins of OLA 0.10 by the name of their configuration file (ola-NAME.conf); names that a
// build lacks do no harm. A plugin missing here would write a file of its own at start-up, which
// OladProcess reports as a failure.
inline const std::vector<std::string>& pluginNames() {
    static const std::vector<std::string> names{
        "artnet",  "dmx4linux", "dummy",    "e131",       "espnet",           "ftdidmx", "gpio",     "karate",
        "kinet",   "milinst",   "nanoleaf", "opendmx",    "openpixelcontrol", "osc",     "pathport", "renard",
        "sandnet", "shownet",   "spi",      "stageprofi", "uartdmx",          "usbdmx",  "usbserial"};
    return names;
}

inline bool portAnswers(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A TCP port on 127.0.0.1 that is free now, picked from this process's id.
inline std::uint16_t privatePort() {
    for (int i = 0; i < 1000; ++i) {
        const auto port = static_cast<std::uint16_t>(20000 + (::getpid() * 7 + i) % 30000);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (free) return port;
    }
    return 0;
}

class OladProcess {
public:
    explicit OladProcess(std::uint16_t port) : port_(port) {
        char pattern[] = "/tmp/glint-olad-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        for (const auto& name : pluginNames()) {
            std::ofstream(dir_ / ("ola-" + name + ".conf"))
                << "enabled = " << (name == "dummy" ? "true" : "false") << "\n";
        }
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() == 0 && nobody) {
            std::filesystem::permissions(dir_, std::filesystem::perms::all);
            for (const auto& entry : std::filesystem::directory_iterator(dir_))
                ::chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
            ::chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid);
        }
        start();
    }
    ~OladProcess() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    OladProcess(const OladProcess&) = delete;
    OladProcess& operator=(const OladProcess&) = delete;

    void start() {
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string port = std::to_string(port_);
            const std::string dir = dir_.string();
            if (::geteuid() == 0) {
                ::execlp("setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", kOlad,
                         "-c", dir.c_str(), "--no-http", "--no-register-with-dns-sd", "-r", port.c_str(),
                         "-l", "1", static_cast<char*>(nullptr));
            } else {
                ::execl(kOlad, kOlad, "-c", dir.c_str(), "--no-http", "--no-register-with-dns-sd", "-r",
                        port.c_str(), "-l", "1", static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (portAnswers(port_)) {
                ready_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        ready_ = false;
    }

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    // Configuration files that olad wrote for plugins this test did not name (and so did not
    // disable); empty when all is as it should be.
    [[nodiscard]] std::set<std::string> unknownPlugins() const {
        std::set<std::string> unknown;
        std::set<std::string> known{"ola-server.conf", "ola-universe.conf", "ola-port.conf"};
        for (const auto& name : pluginNames()) known.insert("ola-" + name + ".conf");
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("ola-", 0) == 0 && !known.count(file)) unknown.insert(file);
        }
        return unknown;
    }

private:
    std::filesystem::path dir_;
    std::uint16_t port_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace glint::olatest
