/*
 * Maps a --port request to the one physical port it drives, and holds an exclusive, non-blocking
 * flock on that port for as long as the PortLock lives. Device requests lock their node under
 * places.devices. Direct requests lock the parportN whose base-addr matches, or else a lock file
 * named after the address under places.lockFiles. The lock owns its descriptor: a move hands it
 * over and leaves the source at -1, and destruction closes it.
 */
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

#include "port/parport_node.h"

namespace glint {
namespace {

std::string parportWithBase(unsigned long base, const PortLockPlaces& places) {
    std::error_code ec;
    // Errors are absorbed in ec: a missing folder simply yields no entries, and the caller falls
    // back to the io- name.
    for (const auto& entry : std::filesystem::directory_iterator(places.parportInfo, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("parport", 0) != 0) continue;
        std::ifstream in(entry.path() / "base-addr");
        unsigned long value = 0;
        // Only the first number in base-addr is read, in decimal, and compared.
        if (in >> value && value == base) return places.devices + "/" + name;
    }
    return {};
}

// The lock's own descriptor on a device node, only when it is a parallel port device.
int openNodeForLock(const std::string& path, const PortLockPlaces& places) {
    // The test mode opens any node, still without following a symlink.
    if (places.anyNode)
        return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    const NodeOpen node = openParportNode(systemCalls(), path, O_RDONLY | O_NONBLOCK);
    return node.fd;
}

}  // namespace

std::string physicalPortOf(const PortRequest& request, const PortLockPlaces& places) {
    switch (request.kind) {
        case PortRequest::Kind::Auto:
        case PortRequest::Kind::Device:
            // Dropping the four chars of "/dev" keeps "/parportN", so places.devices can point
            // elsewhere; Auto's path is "/dev/parport0".
            return places.devices + request.path.substr(4);  // the path after "/dev"
        case PortRequest::Kind::Direct: {
            if (std::string node = parportWithBase(request.base, places); !node.empty()) return node;
            char name[32];
            // For example, base 0x3bc with no matching parportN gives "io-0x3bc", locked through
            // the file glintboard-io-0x3bc.lock.
            std::snprintf(name, sizeof name, "io-0x%x", static_cast<unsigned>(request.base));
            return name;
        }
        default:
            return {};
    }
}

PortLock::~PortLock() {
    if (fd_ >= 0) ::close(fd_);
}

PortLock::PortLock(PortLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

// Self-assignment is guarded; otherwise the descriptor would be closed and then taken from itself.
PortLock& PortLock::operator=(PortLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

PortLock PortLock::acquire(const PortRequest& request, const PortLockPlaces& places) {
    PortLock lock;
    const std::string& portName = request.text;
    const std::string port = physicalPortOf(request, places);
    // No physical port: the lock holds nothing and reports no error.
    if (port.empty()) return lock;
    const bool bareAddress = port.rfind("io-", 0) == 0;
    const std::string path = bareAddress ? places.lockFiles + "/glintboard-" + port + ".lock" : port;
    lock.fd_ = bareAddress ? ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)
                           : openNodeForLock(path, places);
    // A device node that cannot be opened gives no error here; only a lock file that cannot be
    // created does.
    if (lock.fd_ < 0) {
        if (bareAddress)
            lock.error_ =
                "Cannot lock the parallel port " + portName + ": " + path + ": " + std::strerror(errno);
        return lock;
    }
    // LOCK_NB makes a second program fail at once instead of waiting; EWOULDBLOCK means another
    // holder has the lock.
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        // The "io-" is dropped, so the message names the bare address, e.g. "0x3bc".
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
