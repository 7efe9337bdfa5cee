#include "port/backends.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "port/hardware_ports.h"
#include "port/timing.h"

namespace glint {
namespace {

constexpr std::uint16_t kDefaultBase = 0x378;
constexpr std::size_t kRecordBuffer = std::size_t{64} * 1024;

std::string cannotOpen(const std::string& what, const std::string& cause) {
    return "Cannot open the parallel port " + what + ": " + cause;
}

PortChoice fromHardware(PortChoice choice, HardwareOpen opened) {
    if (opened.port)
        choice.port = std::move(opened.port);
    else
        choice.error = cannotOpen(choice.description, opened.message);
    return choice;
}

PortChoice virtualChoice(PortChoice choice) {
    auto port = std::make_unique<VirtualPort>();
    choice.board = port.get();
    choice.port = std::move(port);
    choice.isVirtual = true;
    return choice;
}

// "direct" or "direct:BASE" with BASE in hex (with or without 0x); false when BASE is not valid.
bool parseBase(const std::string& portName, std::uint16_t& base) {
    base = kDefaultBase;
    if (portName == "direct") return true;
    std::string text = portName.substr(7);
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    if (value == 0 || value > 0xFFFD) return false;
    base = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

RecordPort::RecordPort(int fd) : fd_(fd), startNs_(monotonicNs()) { buffer_.reserve(kRecordBuffer); }

RecordPort::~RecordPort() {
    flush();
    if (fd_ >= 0) ::close(fd_);
}

void RecordPort::write(std::uint16_t port, std::uint8_t value) {
    if (fd_ < 0) return;
    const long long us = (monotonicNs() - startNs_) / 1000;
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%lld %u %u\n", us, static_cast<unsigned>(port),
                                static_cast<unsigned>(value));
    buffer_.append(line, static_cast<std::size_t>(n));
    if (buffer_.size() >= kRecordBuffer) flush();
}

void RecordPort::flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk: the record ends here
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void RecordPort::close() { flush(); }

std::vector<int> RecordPort::descriptors() const {
    if (fd_ < 0) return {};
    return {fd_};
}

PortChoice openPort(const std::string& portName) { return openPort(portName, systemCalls()); }

PortChoice openPort(const std::string& portName, SystemCalls& sys) {
    PortChoice choice;
    choice.description = portName;
    if (portName.rfind("record:", 0) == 0) {
        const std::string path = portName.substr(7);
        const int fd = path.empty()
                           ? -ENOENT
                           : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            choice.error =
                "Cannot create the recording " + path + ": " + std::strerror(path.empty() ? ENOENT : errno);
            return choice;
        }
        choice.port = std::make_unique<RecordPort>(fd);
        return choice;
    }
    if (portName == "virtual") return virtualChoice(std::move(choice));
    if (portName == "auto") {
        choice.description = "/dev/parport0";
        HardwareOpen opened = ParportPort::open(sys, choice.description);
        if (!opened.port && opened.error == ENOENT) {
            choice.description = "virtual";
            choice.notice = "no /dev/parport0; the virtual matrix stands in for the board";
            return virtualChoice(std::move(choice));
        }
        return fromHardware(std::move(choice), std::move(opened));
    }
    if (portName.rfind("/dev/", 0) == 0)
        return fromHardware(std::move(choice), ParportPort::open(sys, portName));
    if (portName == "direct" || portName.rfind("direct:", 0) == 0) {
        std::uint16_t base = 0;
        if (!parseBase(portName, base)) {
            choice.error =
                cannotOpen(portName, "the base address is not a port number in hex (e.g. direct:0x378)");
            return choice;
        }
        return fromHardware(std::move(choice), DirectPort::open(sys, base));
    }
    choice.error =
        "Unknown port \"" + portName + "\": use auto, /dev/parportN, direct[:BASE], virtual or record:FILE";
    return choice;
}

}  // namespace glint
