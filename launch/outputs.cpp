/*
 * Turns --port values into open outputs and reads the pixel-mapping options. parsePortRequests
 * parses every value and stops at the first that fails. OutputOpener then makes two passes over
 * the same requests: openPrivileged opens only those needing privilege, and openTheRest opens the
 * others, sending DDP and OLA requests to frame outputs. Register ports are kept in one slot per
 * request, so take() can combine them in the order given. MappingOptions declares four
 * command-line options and lays only those that are set over a given PixelMapping.
 */
#include "launch/outputs.h"

#include "port/backends.h"
#include "port/ddp_output.h"
#include "port/fanout_port.h"
#include "port/ola/ola_output.h"

namespace glint {
// Requests parsed before a bad value stay in result.requests, so callers must look at error before
// using them; parsePortRequest fills error.
PortRequests parsePortRequests(const std::vector<std::string>& portNames) {
    PortRequests result;
    for (const std::string& name : portNames) {
        PortRequest request;
        if (!parsePortRequest(name, request, result.error)) return result;
        result.requests.push_back(std::move(request));
    }
    return result;
}

// ports_ is sized from requests_, which works because requests_ is declared, and so initialized,
// before ports_.
OutputOpener::OutputOpener(std::vector<PortRequest> requests, SystemCalls& sys)
    : requests_(std::move(requests)), sys_(sys), ports_(requests_.size()) {}

// Only requests that need privilege are opened here, and every one of them goes through
// openRegisterPort.
bool OutputOpener::openPrivileged() {
    for (std::size_t i = 0; i < requests_.size(); ++i)
        if (requests_[i].needsPrivilege() && !openRegisterPort(i)) return false;
    return true;
}

// Skips what the first pass opened. The rest become register ports (recordings, the virtual
// matrix) or frame outputs.
bool OutputOpener::openTheRest() {
    for (std::size_t i = 0; i < requests_.size(); ++i) {
        const PortRequest& request = requests_[i];
        if (request.needsPrivilege()) continue;
        if (!(request.takesRegisterWrites() ? openRegisterPort(i) : openFrameOutput(request))) return false;
    }
    return true;
}

// Only the first board reported is kept. hardware turns true once any port that is not virtual
// opens. The port goes into the request's own slot to keep the given order.
bool OutputOpener::openRegisterPort(std::size_t index) {
    PortChoice choice = openPort(requests_[index], sys_);
    if (!choice.error.empty()) {
        out_.error = choice.error;
        return false;
    }
    if (!choice.notice.empty()) out_.notices.push_back(choice.notice);
    if (choice.board && !out_.board) out_.board = choice.board;
    if (!choice.isVirtual) out_.hardware = true;
    ports_[index] = std::move(choice.port);
    return true;
}

// Any kind other than Ddp is opened as OLA. A notice is kept even when opening fails.
bool OutputOpener::openFrameOutput(const PortRequest& request) {
    FrameOutputOpen opened =
        request.kind == PortRequest::Kind::Ddp ? openDdpOutput(request) : openOlaOutput(request);
    if (!opened.notice.empty()) out_.notices.push_back(opened.notice);
    if (!opened.output) {
        out_.error = opened.error;
        return false;
    }
    out_.frames.push_back(std::move(opened.output));
    return true;
}

// Empty slots (frame-output requests) are dropped. For example, virtual, ddp:x and /dev/parportN
// give slots [virtual, empty, parport] and a FanoutPort over virtual then parport. No register
// port gives a NullPort and scans false; exactly one is used as it is.
OpenedOutputs OutputOpener::take() {
    std::vector<std::unique_ptr<Port>> ports;
    for (auto& port : ports_)
        if (port) ports.push_back(std::move(port));
    out_.scans = !ports.empty();
    if (ports.empty())
        out_.port = std::make_unique<NullPort>();
    else if (ports.size() == 1)
        out_.port = std::move(ports.front());
    else
        out_.port = std::make_unique<FanoutPort>(std::move(ports));
    return std::move(out_);
}

// Uses the process's real system calls with no privilege drop between the passes. A failed result
// carries only the error, with a null port.
OpenedOutputs openOutputs(const std::vector<std::string>& portNames) {
    PortRequests read = parsePortRequests(portNames);
    if (!read.error.empty()) {
        OpenedOutputs failed;
        failed.error = read.error;
        return failed;
    }
    OutputOpener opener(std::move(read.requests), systemCalls());
    if (!opener.openPrivileged() || !opener.openTheRest()) {
        OpenedOutputs failed;
        failed.error = opener.error();
        return failed;
    }
    return opener.take();
}

MappingOptions::MappingOptions()
    : map_("map", "How the LEDs of a networked panel are chained: rows (default) or serpentine.", "layout"),
      origin_(
          "origin",
          "The corner of the panel where its first LED sits: top-left (default), top-right, bottom-left or "
          "bottom-right.",
          "corner"),
      color_("color", "Colour of a lit LED on a networked panel, in hex (default FFFFFF, white).", "RRGGBB"),
      brightness_("brightness", "Brightness of a networked panel, 0 to 255 (default 255).", "0..255") {}

void MappingOptions::addTo(QCommandLineParser& parser) const {
    parser.addOptions({map_, origin_, color_, brightness_});
}

// Options not given leave their mapping field as it was. The first bad value stops the function,
// and fields applied before it stay changed. For example, --brightness 300 gives the error
// "--brightness 300: use a whole number from 0 to 255".
bool MappingOptions::apply(const QCommandLineParser& parser, PixelMapping& mapping,
                           std::string& error) const {
    auto value = [&](const QCommandLineOption& o) { return parser.value(o).toStdString(); };
    auto refuse = [&](const QCommandLineOption& o, const std::string& allowed) {
        // The option's first name, such as "map", gives the flag shown in the message.
        error = "--" + o.names().front().toStdString() + " " + value(o) + ": " + allowed;
        return false;
    };
    if (parser.isSet(map_)) {
        auto m = parseStripMap(value(map_));
        if (!m) return refuse(map_, "use rows or serpentine");
        mapping.map = *m;
    }
    if (parser.isSet(origin_)) {
        auto o = parseStripOrigin(value(origin_));
        if (!o) return refuse(origin_, "use top-left, top-right, bottom-left or bottom-right");
        mapping.origin = *o;
    }
    if (parser.isSet(color_)) {
        auto c = parseRgb(value(color_));
        if (!c) return refuse(color_, "use six hex digits RRGGBB, e.g. FF8000");
        mapping.color = *c;
    }
    if (parser.isSet(brightness_)) {
        auto b = parseBrightness(value(brightness_));
        if (!b) return refuse(brightness_, "use a whole number from 0 to 255");
        mapping.brightness = *b;
    }
    return true;
}

QString portOptionHelp() {
    return "Where the frames go; give it more than once to drive several at once. Register ports: "
           "auto (default: /dev/parport0, else virtual), /dev/parportN (ppdev), direct[:BASE] (raw port "
           "I/O), "
           "virtual (a window that shows the board), record:FILE (log of every write). Networked panels: "
           "ddp:HOST[:PORT] (DDP over UDP, port 4048, e.g. a WLED panel: ddp:wled.local), "
           "ola[:UNIVERSE[:RPCPORT]] (OLA's olad: E1.31/sACN, Art-Net, DMX; universe 1 and the next).";
}

}  // namespace glint
