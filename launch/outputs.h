#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <memory>
#include <string>
#include <vector>

#include "port/frame_output.h"
#include "port/port.h"
#include "port/port_request.h"
#include "port/system_calls.h"
#include "port/virtual_port.h"

namespace glint {

// Every --port value read, or the first that is not one (and why).
struct PortRequests {
    std::vector<PortRequest> requests;
    std::string error;
};
PortRequests parsePortRequests(const std::vector<std::string>& portNames);

// Everything the --port options name, opened: the register ports as one (the same writes go to
// each) and the frame outputs.
struct OpenedOutputs {
    std::unique_ptr<Port> port;  // discards the writes when no register port was named
    bool scans = false;          // a register port was named, so the scan runs
    bool hardware = false;       // one of them is a board (not the virtual matrix): the guardian clears it
    BoardView* board = nullptr;  // the virtual matrix, when one was named
    std::vector<std::unique_ptr<FrameOutput>> frames;
    std::vector<std::string> notices;  // said once each on stderr
    std::string error;                 // the first output that could not be opened, and why
};

// Opening takes two steps, so that privilege serves the ports only. First, with whatever
// privilege the program started with, the hardware ports (auto, /dev/parportN, direct[:BASE]);
// then, once privilege is given up, everything else as the user: recordings, the virtual matrix,
// the networked panels. The register ports are driven in the order given.
class OutputOpener {
public:
    OutputOpener(std::vector<PortRequest> requests, SystemCalls& sys);
    // False with `error` set at the first port that cannot be opened.
    bool openPrivileged();
    bool openTheRest();
    // Everything opened, once both steps succeeded.
    OpenedOutputs take();
    [[nodiscard]] const std::string& error() const { return out_.error; }

private:
    bool openRegisterPort(std::size_t index);
    bool openFrameOutput(const PortRequest& request);

    std::vector<PortRequest> requests_;
    SystemCalls& sys_;
    std::vector<std::unique_ptr<Port>> ports_;  // one slot per request, in order
    OpenedOutputs out_;
};

// Both steps at once, for tests and tools that hold no privilege.
OpenedOutputs openOutputs(const std::vector<std::string>& portNames);

// --map, --origin, --color and --brightness: the pixel mapping of the frame outputs for this run,
// over what the Output dialog saved.
class MappingOptions {
public:
    MappingOptions();
    void addTo(QCommandLineParser& parser) const;
    // False with `error` set when a value is not one of the allowed ones.
    bool apply(const QCommandLineParser& parser, PixelMapping& mapping, std::string& error) const;

private:
    QCommandLineOption map_, origin_, color_, brightness_;
};

// The help text of --port.
QString portOptionHelp();

}  // namespace glint
