#include "port/port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace glint {
namespace {

// BASE of "direct" / "direct:BASE" (hex, 0x optional); 0 when it is not a number.
unsigned long baseOf(const std::string& portName) {
    if (portName == "direct") return 0x378;
    std::string text = portName.substr(7);
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return 0;
    return std::stoul(text, nullptr, 16);
}

std::string parportWithBase(unsigned long base, const PortLockPlaces& places) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(places.parportInfo, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("parport", 0) != 0) continue;
        std::ifstream in(entry.path() / "base-addr");
        unsigned long value = 0;
        if (in >> value && value == base) return places.devices + "/" + name;
    }
    return {};
}

}  // namespace

std::string physicalPortOf(const std::string& portName, const PortLockPlaces& places) {
    if (portName == "auto") return places.devices + "/parport0";
    if (portName.rfind("/dev/", 0) == 0) return places.devices + portName.substr(4);
    if (portName == "direct" || portName.rfind("direct:", 0) == 0) {
        const unsigned long base = baseOf(portName);
        if (base == 0) return {};
        if (std::string node = parportWithBase(base, places); !node.empty()) return node;
        char name[32];
        std::snprintf(name, sizeof name, "io-0x%lx", base);
        return name;
    }
    return {};
}

PortLock::~PortLock() {
    if (fd_ >= 0) ::close(fd_);
}

PortLock::PortLock(PortLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

PortLock& PortLock::operator=(PortLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

PortLock PortLock::acquire(const std::string& portName, const PortLockPlaces& places) {
    PortLock lock;
    const std::string port = physicalPortOf(portName, places);
    if (port.empty()) return lock;
    const bool bareAddress = port.rfind("io-", 0) == 0;
    const std::string path = bareAddress ? places.lockFiles + "/glintboard-" + port + ".lock" : port;
    lock.fd_ = bareAddress ? ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)
                           : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        if (bareAddress)
            lock.error_ =
                "Cannot lock the parallel port " + portName + ": " + path + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        const std::string which = bareAddress ? port.substr(3) : port;
        lock.error_ = errno == EWOULDBLOCK
                          ? "Cannot open the parallel port " + portName +
                                ": port busy: another glintboard program is driving this port (" + which + ")"
                          : "Cannot lock the parallel port " + portName + ": " + std::strerror(errno);
        ::close(lock.fd_);
        lock.fd_ = -1;
    }
    return lock;
}

}  // namespace glint
