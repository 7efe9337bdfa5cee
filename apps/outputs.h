#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <memory>
#include <string>
#include <vector>

#include "port/frame_output.h"
#include "port/port.h"
#include "port/virtual_port.h"

namespace glint {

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

// Opens each value of --port in turn: ddp:HOST[:PORT] and ola[:UNIVERSE[:RPCPORT]] are frame
// outputs, anything else a register port (auto, /dev/parportN, direct[:BASE], virtual,
// record:FILE).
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
