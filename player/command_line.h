#pragma once

#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "api/api_options.h"
#include "player/show.h"
#include "port/pixel_map.h"

namespace glint {

// The exit codes of glintboard-player.
enum PlayerExit : int {
    kExitDone = 0,     // ended as asked: --once, --duration, SIGTERM or SIGINT
    kExitRefused = 1,  // runs as root without --allow-root
    kExitUsage = 2,    // the command line or the schedule is wrong
    kExitOutput = 3,   // an output could not be opened (or is locked by another program)
    kExitNothing = 4,  // the file named cannot be played
};

// What the command line asks of the player.
struct PlayerCommandLine {
    std::vector<std::string> ports;
    bool allowRoot = false;
    std::optional<std::string> schedule;  // the schedule file; else `show` plays
    Show show;
    bool textFromInput = false;  // --text -: each line of standard input is the new message
    bool once = false;
    std::optional<double> framesPerSecond;
    std::optional<std::chrono::milliseconds> duration;
    PixelMapping mapping;
    ApiOptions api;  // the control API and MQTT

    bool help = false;
    bool version = false;
    std::string helpText;
    std::string error;  // what is wrong with it; empty when it can be followed
};

// `arguments` with the program's name first.
PlayerCommandLine readPlayerCommandLine(const QStringList& arguments);

// "90", "90s", "15m", "2h", "1.5h": a length of time; nothing when it is none.
std::optional<std::chrono::milliseconds> parseDuration(const std::string& text);

}  // namespace glint
