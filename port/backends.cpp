#include "port/backends.h"

#include <cerrno>
#include <cstring>

#include "port/hardware_ports.h"
#include "port/timing.h"

namespace glint {
namespace {

constexpr std::uint16_t kDefaultBase = 0x378;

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

RecordPort::RecordPort(std::FILE* file) : file_(file), startNs_(monotonicNs()) {}

RecordPort::~RecordPort() {
    if (file_) std::fclose(file_);
}

void RecordPort::write(std::uint16_t port, std::uint8_t value) {
    if (!file_) return;
    const long long us = (monotonicNs() - startNs_) / 1000;
    std::fprintf(file_, "%lld %u %u\n", us, static_cast<unsigned>(port), static_cast<unsigned>(value));
}

void RecordPort::close() { flush(); }

void RecordPort::flush() {
    if (file_) std::fflush(file_);
}

PortChoice openPort(const std::string& portName) { return openPort(portName, systemCalls()); }

PortChoice openPort(const std::string& portName, SystemCalls& sys) {
    PortChoice choice;
    choice.description = portName;
    if (portName.rfind("record:", 0) == 0) {
        const std::string path = portName.substr(7);
        std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
        if (!f) {
            choice.error =
                "Cannot create the recording " + path + ": " + std::strerror(path.empty() ? ENOENT : errno);
            return choice;
        }
        choice.port = std::make_unique<RecordPort>(f);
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
