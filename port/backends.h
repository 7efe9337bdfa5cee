#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "port/port.h"
#include "port/port_request.h"
#include "port/system_calls.h"
#include "port/virtual_port.h"

namespace glint {

// Discards every write (for tests and tools that need a port and no output).
class NullPort : public Port {
public:
    void write(std::uint16_t, std::uint8_t) override {}
};

// Appends one line "<microseconds since start> <port> <value>" per write, values exactly as the
// program wrote them. Buffered; everything is flushed by flush(), close() and when the recorder
// ends. The file is open for appending and only whole lines reach it, so a second writer on the
// same file (the guardian, after the program is gone) adds its lines after complete ones.
class RecordPort : public Port {
public:
    explicit RecordPort(int fd);
    ~RecordPort() override;
    RecordPort(const RecordPort&) = delete;
    RecordPort& operator=(const RecordPort&) = delete;
    void write(std::uint16_t port, std::uint8_t value) override;
    void flush() override;
    void close() override;
    [[nodiscard]] std::vector<int> descriptors() const override;
    // Lines appended to the file; what is still in the buffer then is lost.
    void crashClears(std::vector<CrashClear>& out) const override;

private:
    int fd_;
    long long startNs_;
    std::string buffer_;
};

// What --port asks for, and the result of opening it.
struct PortChoice {
    std::unique_ptr<Port> port;
    std::string description;  // for messages, e.g. "/dev/parport0"
    std::string error;        // empty when the port was opened
    std::string notice;       // said once on stderr
    bool isVirtual = false;
    BoardView* board = nullptr;  // the virtual board, owned by `port`
};

// Opens the register port that `request` names: auto (/dev/parport0 if it exists, else virtual),
// /dev/parportN, direct[:BASE], virtual or record:FILE (port/port_request.h). When the port cannot be
// opened, `error` says which and why. A recording is created through `sys` as whoever the
// program is by then: after privilege is given up.
PortChoice openPort(const PortRequest& request, SystemCalls& sys);
// The same for a --port value that is first read (its error, when it is not one).
PortChoice openPort(const std::string& portName);
PortChoice openPort(const std::string& portName, SystemCalls& sys);

}  // namespace glint
