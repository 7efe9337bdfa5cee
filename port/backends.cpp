/*
 * Opens the output a port name asks for: the name is parsed into a request, then each kind of
 * request yields a recording file, the virtual matrix, a parallel-port device or a direct register
 * port, while DDP and OLA names are refused. RecordPort gathers each register write as a text line
 * of "microseconds port value" in a buffer and writes the buffer out once it reaches 64 KiB, on
 * close and on destruction. With the automatic choice, a device that does not exist brings in the
 * virtual matrix with a notice instead of an error.
 */
#include "port/backends.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "port/hardware_ports.h"
#include "port/timing.h"

namespace glint {
namespace {

// RecordPort reserves this much up front and flushes once its buffer reaches it.
constexpr std::size_t kRecordBuffer = std::size_t{64} * 1024;

std::string cannotOpen(const std::string& what, const std::string& cause) {
    return "Cannot open the parallel port " + what + ": " + cause;
}

// Either hands the opened port to the choice or turns the hardware's message into an error that
// names the port as the user gave it.
PortChoice fromHardware(PortChoice choice, HardwareOpen opened) {
    if (opened.port)
        choice.port = std::move(opened.port);
    else
        choice.error = cannotOpen(choice.description, opened.message);
    return choice;
}

// board points into the port the choice owns, so it stays valid as long as choice.port holds that
// port.
PortChoice virtualChoice(PortChoice choice) {
    auto port = std::make_unique<VirtualPort>();
    choice.board = port.get();
    choice.port = std::move(port);
    choice.isVirtual = true;
    return choice;
}

}  // namespace

// Recorded times count from construction, not from the first write.
RecordPort::RecordPort(int fd) : fd_(fd), startNs_(monotonicNs()) { buffer_.reserve(kRecordBuffer); }

// Flushing before the descriptor is closed keeps the lines still in the buffer.
RecordPort::~RecordPort() {
    flush();
    if (fd_ >= 0) ::close(fd_);
}

void RecordPort::write(std::uint16_t port, std::uint8_t value) {
    if (fd_ < 0) return;
    // For example, a write 2.5 ms after construction gives 2500.
    const long long us = (monotonicNs() - startNs_) / 1000;
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%lld %u %u\n", us, static_cast<unsigned>(port),
                                static_cast<unsigned>(value));
    buffer_.append(line, static_cast<std::size_t>(n));
    if (buffer_.size() >= kRecordBuffer) flush();
}

void RecordPort::flush() {
    std::size_t done = 0;
    // write may take only part of the buffer, so the loop goes on from where it stopped and
    // retries a call cut short by a signal.
    while (fd_ >= 0 && done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk: the record ends here
        done += static_cast<std::size_t>(n);
    }
    // The buffer is emptied even when some of it could not be written, so a failed write never
    // grows it further.
    buffer_.clear();
}

// Only flushes; the descriptor stays open until the destructor.
void RecordPort::close() { flush(); }

std::vector<int> RecordPort::descriptors() const {
    if (fd_ < 0) return {};
    return {fd_};
}

// Hands over the descriptor and start time, so recording can be finished off after a crash.
void RecordPort::crashClears(std::vector<CrashClear>& out) const {
    if (fd_ >= 0) out.push_back({CrashClear::Kind::RecordLines, fd_, 0, startNs_, nullptr});
}

PortChoice openPort(const std::string& portName) { return openPort(portName, systemCalls()); }

PortChoice openPort(const std::string& portName, SystemCalls& sys) {
    PortRequest request;
    PortChoice choice;
    choice.description = portName;
    // On a name that does not parse, the choice keeps the raw name as its description, together
    // with the parser's error.
    if (!parsePortRequest(portName, request, choice.error)) return choice;
    return openPort(request, sys);
}

PortChoice openPort(const PortRequest& request, SystemCalls& sys) {
    using Kind = PortRequest::Kind;
    PortChoice choice;
    // The automatic choice is described by its device path, every other kind by the text it was
    // written as.
    choice.description = request.kind == Kind::Auto ? request.path : request.text;
    switch (request.kind) {
        case Kind::Record: {
            // O_TRUNC makes each run start an empty recording.
            const int fd =
                sys.open(request.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
            if (fd < 0) {
                // sys.open reports failure as a negative errno, hence the negation.
                choice.error = "Cannot create the recording " + request.path + ": " + std::strerror(-fd);
                return choice;
            }
            choice.port = std::make_unique<RecordPort>(fd);
            return choice;
        }
        case Kind::Virtual:
            return virtualChoice(std::move(choice));
        case Kind::Auto: {
            HardwareOpen opened = ParportPort::open(sys, request.path);
            // Only a missing device (ENOENT) falls back to the virtual matrix; any other failure,
            // such as a refused permission, is reported as an error.
            if (!opened.port && opened.error == ENOENT) {
                choice.description = "virtual";
                choice.notice = "no " + request.path + "; the virtual matrix stands in for the board";
                return virtualChoice(std::move(choice));
            }
            return fromHardware(std::move(choice), std::move(opened));
        }
        case Kind::Device:
            return fromHardware(std::move(choice), ParportPort::open(sys, request.path));
        case Kind::Direct:
            return fromHardware(std::move(choice), DirectPort::open(sys, request.base));
        case Kind::Ddp:
        case Kind::Ola:
            break;
    }
    // DDP and OLA requests break out of the switch to reach this refusal.
    choice.error = "\"" + request.text + "\" is a networked panel, not a register port";
    return choice;
}

}  // namespace glint
