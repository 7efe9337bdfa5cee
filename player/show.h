#pragma once

#include <optional>
#include <string>

namespace glint {

// What the player shows: from the command line, or a slot of the schedule.
struct Show {
    enum class Kind { Off, File, DigitalClock, AnalogClock, Sparkle, Text };
    Kind kind = Kind::Off;
    std::string path;               // File: an animation (.led, .glint), a playlist (.pat) or a picture
    std::string text;               // Text: the message
    std::optional<int> brightness;  // 0..255 on the networked panels; else the command line's
    std::optional<double> framesPerSecond;  // the playback speed; else the command line's

    bool operator==(const Show&) const = default;
    // The same thing to play, whatever the brightness.
    [[nodiscard]] bool samePlay(const Show& other) const {
        return kind == other.kind && path == other.path && text == other.text &&
               framesPerSecond == other.framesPerSecond;
    }
};

// "the digital clock", "wink.led", "dark": for messages.
std::string describe(const Show& show);

}  // namespace glint
