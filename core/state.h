#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/edition.h"

namespace glint {

inline constexpr int kMaxAddFrames = 50;  // "Add image" stops here
// The most frames an animation can have, however it was made: Load refuses a file with more and
// Add image stops there, so every file that Save writes can be loaded again.
inline constexpr int kMaxFrames = 32767;

// One picture of the matrix as the screen shows it: a cell is lit or not.
using CellBits = std::array<bool, kCells>;

// What the window shows of the animation. The grid itself is not kept: it is computed from the
// state (core/frames.h, gridCells).
struct ViewState {
    int screenBlank = 0;
    int pointerCell = 0;  // nothing recorded yet counts as cell 0
    // The counter below the frame buttons: "3/12", or what a clock or the sparkle shows there.
    std::string counterText = "1/1";
};

// The timers of the running state: playback, the sparkle, the two clocks and live text.
enum class RunTimer { Playback, Sparkle, DigitalClock, AnalogClock, LiveText };
inline constexpr std::size_t kRunTimerCount = 5;

// A repeating timer as the window runs it. Enabling a running timer changes nothing, disabling
// a stopped one neither; a new interval for a running timer restarts its countdown, the interval
// it already has changes nothing (the timer keeps its schedule).
struct TimerState {
    bool enabled = false;
    int interval = 1000;
    // Bumped whenever the timer is (re)started, so that a view restarts its countdown.
    unsigned starts = 0;

    void enable() {
        if (!enabled) {
            enabled = true;
            ++starts;
        }
    }
    void disable() { enabled = false; }
    void setInterval(int ms) {
        if (interval == ms) return;
        interval = ms;
        if (enabled) ++starts;
    }
};

// Playback, the slideshow and the display effects.
struct RunState {
    std::int16_t tickIntervalMs = 301;
    int animationOn = 0;
    int slideshowOn = 0;
    int randomLevel = 65;
    // Within a loop section, which of its passes is playing (1 for the first).
    int sectionPass = 1;

    // Slideshow playlist.
    std::vector<std::string> playlist;
    int playlistIndex = 0;
    std::string playlistPath;

    // The picture of the current frame as it was when a display effect started; Stop puts it back.
    std::optional<FrameBytes> frameBeforeEffect;
    // What a display effect draws on the screen grid while it runs; none otherwise.
    std::optional<CellBits> effectPicture;

    // The speed shown above the grid ("3,3 Hz").
    std::string speedText = "3,3 Hz";
    std::array<TimerState, kRunTimerCount> timers{};
    TimerState& timer(RunTimer t) { return timers.at(static_cast<std::size_t>(t)); }
    [[nodiscard]] const TimerState& timer(RunTimer t) const { return timers.at(static_cast<std::size_t>(t)); }
};

// All window-level state of Form1 with its start values, in three parts: the document (the
// animation), the view state and the run state. It lives on the GUI thread only.
struct WindowState {
    Edition edition = Edition::Full;

    Animation doc;  // one blank frame to start with
    ViewState view;
    RunState run;

    int lptOutputOn = 0;
    FrameBytes clipboardFrame{};
    int fillToggle = 0;

    std::string windowCaption = "GLINTBOARD v1.1";
    // The file the animation was loaded from or last saved to; empty for a new animation and for
    // one that a slideshow loaded. Save writes here without asking.
    std::string filePath;
};

}  // namespace glint
