/*
 * openOutputs turns the --port values into outputs: names starting with ddp: or ola go to the
 * frame-output openers, and every other name goes to openPort, whose register ports are merged
 * into one. The first failure stops the loop with its reason in `error`. MappingOptions declares
 * four pixel-mapping options and, after parsing, writes each one given over a PixelMapping.
 * portOptionHelp holds the text of --port.
 */
#include "apps/outputs.h"

#include "port/backends.h"
#include "port/ddp_output.h"
#include "port/fanout_port.h"
#include "port/ola/ola_output.h"

namespace glint {
namespace {

// rfind from position 0 can only match at the start, so this is a prefix test.
bool isDdp(const std::string& name) { return name.rfind("ddp:", 0) == 0; }
// Only exactly "ola" or the prefix "ola:" match, so a name such as "olad" is not taken.
bool isOla(const std::string& name) { return name == "ola" || name.rfind("ola:", 0) == 0; }

// A notice is kept even when the open fails, and the failure's reason becomes result.error.
bool takeFrameOutput(FrameOutputOpen opened, OpenedOutputs& result) {
    if (!opened.notice.empty()) result.notices.push_back(opened.notice);
    if (!opened.output) {
        result.error = opened.error;
        return false;
    }
    result.frames.push_back(std::move(opened.output));
    return true;
}

}  // namespace

OpenedOutputs openOutputs(const std::vector<std::string>& portNames) {
    OpenedOutputs result;
    std::vector<std::unique_ptr<Port>> ports;
    for (const std::string& name : portNames) {
        if (isDdp(name)) {
            // On failure the frame outputs opened so far stay in `result`, while the register
            // ports gathered in `ports` are dropped and result.port stays null.
            if (!takeFrameOutput(openDdpOutput(name), result)) return result;
            continue;
        }
        if (isOla(name)) {
            if (!takeFrameOutput(openOlaOutput(name), result)) return result;
            continue;
        }
        PortChoice choice = openPort(name);
        if (!choice.error.empty()) {
            result.error = choice.error;
            return result;
        }
        if (!choice.notice.empty()) result.notices.push_back(choice.notice);
        // The first port that shows a board is kept; later ones are still driven.
        if (choice.board && !result.board) result.board = choice.board;
        // Any port that is not virtual sets hardware.
        if (!choice.isVirtual) result.hardware = true;
        ports.push_back(std::move(choice.port));
    }
    result.scans = !ports.empty();
    // With no register port, writes go to a port that discards them. One port is used as it is,
    // and several share each write through FanoutPort.
    if (ports.empty())
        result.port = std::make_unique<NullPort>();
    else if (ports.size() == 1)
        result.port = std::move(ports.front());
    else
        result.port = std::make_unique<FanoutPort>(std::move(ports));
    return result;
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

bool MappingOptions::apply(const QCommandLineParser& parser, PixelMapping& mapping,
                           std::string& error) const {
    // Only options given on the command line change `mapping`. The first bad value stops, leaving
    // earlier changes in place.
    auto value = [&](const QCommandLineOption& o) { return parser.value(o).toStdString(); };
    auto refuse = [&](const QCommandLineOption& o, const std::string& allowed) {
        // The message uses the option's first name. For example, when parseBrightness turns down
        // "abc", error reads "--brightness abc: use a whole number from 0 to 255".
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
