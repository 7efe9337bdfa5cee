#pragma once

#include <memory>
#include <string>
#include <vector>

#include "port/port.h"
#include "port/system_calls.h"

namespace glint {

// Both hardware backends keep only the low four bits of a control value: the board uses only the
// four strobe lines, and ppdev takes bit 5 as "reverse the data lines" and leaves them so, after
// which no column byte would reach the board.
constexpr std::uint8_t hardwareControl(std::uint8_t value) { return static_cast<std::uint8_t>(value & 0x0F); }

// An opened hardware port, or why it could not be opened.
struct HardwareOpen {
    std::unique_ptr<Port> port;
    int error = 0;         // errno of the failed step
    bool refused = false;  // the path names something other than a parallel port: left unopened
    std::string message;   // the cause in words, for the user
};

// A Linux parallel-port device (/dev/parportN) through ppdev: opened (only when it is a parallel
// port's character device, see port/parport_node.h), claimed exclusively and set to forward data;
// released and closed by close().
class ParportPort : public Port {
public:
    ParportPort(SystemCalls& sys, int fd);
    ~ParportPort() override;
    void write(std::uint16_t port, std::uint8_t value) override;
    void close() override;
    [[nodiscard]] std::vector<int> descriptors() const override;
    void crashClears(std::vector<CrashClear>& out) const override;

    static HardwareOpen open(SystemCalls& sys, const std::string& device);

private:
    SystemCalls& sys_;
    int fd_;
};

// Raw port I/O: data register at `base`, control register at base + 2. The permission (ioperm)
// belongs to a thread and is inherited by the threads and processes it starts later, so open()
// is called once, on the main thread, before any other thread starts and before privilege is
// given up: later threads (the scan) and the guardian write with the inherited permission and
// never need the capability again.
class DirectPort : public Port {
public:
    DirectPort(SystemCalls& sys, std::uint16_t base);
    void write(std::uint16_t port, std::uint8_t value) override;
    void crashClears(std::vector<CrashClear>& out) const override;

    static HardwareOpen open(SystemCalls& sys, std::uint16_t base);

private:
    SystemCalls& sys_;
    std::uint16_t base_;
};

}  // namespace glint
