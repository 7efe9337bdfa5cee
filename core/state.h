#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/edition.h"

namespace glint {

inline constexpr int kSide = 16;          // rows and columns of the matrix
inline constexpr int kMaxAddFrames = 50;  // "Add image" stops here
// The most frames an animation can have, however it was made: Load refuses a file with more and
// Add image stops there, so every file that Save writes can be loaded again.
inline constexpr int kMaxFrames = 32767;

// cellIndex: row 0 at the top, column 0 at the left.
constexpr int cellIndex(int row, int column) { return row * kSide + column; }

// What the window shows of the animation.
struct ViewState {
    // The on-screen grid: visibility of each lit-LED cell picture of Image2.
    std::array<bool, kCells> grid{};
    int screenBlank = 0;
    int pointerCell = 0;  // nothing recorded yet counts as cell 0
};

// Playback, the slideshow and the display effects.
struct RunState {
    std::int16_t tickIntervalMs = 301;
    int animationOn = 0;
    int slideshowOn = 0;
    int randomLevel = 65;

    // Slideshow playlist.
    std::vector<std::string> playlist;
    int playlistIndex = 0;
    std::string playlistPath;

    // The picture of the current frame as it was when a display effect started; Stop puts it back.
    std::optional<FrameBytes> frameBeforeEffect;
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
