#pragma once

#include <memory>
#include <string>

#include "port/port.h"

namespace glint {

// Discards every write (for a machine with nothing attached).
class NullPort : public Port {
public:
    void write(std::uint16_t, std::uint8_t) override {}
};

// Appends one line "<microseconds since start> <port> <value>" per write, values exactly as the
// program wrote them. Buffered; everything is flushed at the latest when the recorder is closed.
class RecordPort : public Port {
public:
    explicit RecordPort(std::FILE* file);
    ~RecordPort() override;
    void write(std::uint16_t port, std::uint8_t value) override;
    void flush();

private:
    std::FILE* file_;
    long long startNs_;
};

// What --port asks for, and the result of opening it.
struct PortChoice {
    std::unique_ptr<Port> port;
    std::string description;  // for messages, e.g. "/dev/parport0"
    std::string error;        // empty when the port was opened
    std::string notice;       // said once on stderr (e.g. that writes are discarded)
    bool isVirtual = false;
};

// Opens the backend that `spec` names: "auto", "/dev/parportN", "direct[:BASE]", "virtual",
// "record:FILE".
PortChoice openPort(const std::string& spec);

}  // namespace glint
