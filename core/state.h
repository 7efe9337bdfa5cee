#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/edition.h"

namespace glint {

inline constexpr int kCells = 256;        // LEDs of one frame
inline constexpr int kSide = 16;          // rows and columns of the matrix
inline constexpr int kMaxAddFrames = 50;  // "Add image" stops here
// The most frames an animation can have, however it was made: Load refuses a file with more and
// Add image stops there, so every file that Save writes can be loaded again.
inline constexpr int kMaxFrames = 32767;

// cellIndex: row 0 at the top, column 0 at the left.
constexpr int cellIndex(int row, int column) { return row * kSide + column; }

using FrameBytes = std::array<std::uint8_t, kCells>;

// All window-level state of Form1 with its start values. It lives on the GUI thread only.
struct WindowState {
    Edition edition = Edition::Full;

    // The animation: frame n (1-based) at bytes (n - 1) * 256 ... n * 256 - 1; only the value 1
    // is lit. Always 256 * frameCount bytes, with 1 <= currentFrame <= frameCount.
    std::vector<std::uint8_t> frameStore = std::vector<std::uint8_t>(kCells, 0);
    int currentFrame = 1;
    int frameCount = 1;

    // The on-screen grid: visibility of each lit-LED cell picture of Image2.
    std::array<bool, kCells> grid{};

    std::int16_t tickIntervalMs = 301;
    int lptOutputOn = 0;
    int screenBlank = 0;
    int animationOn = 0;
    int slideshowOn = 0;
    int randomLevel = 65;
    FrameBytes clipboardFrame{};
    int fillToggle = 0;
    int pointerCell = 0;  // nothing recorded yet counts as cell 0

    // Slideshow playlist.
    std::vector<std::string> playlist;
    int playlistIndex = 0;
    std::string playlistPath;

    // The picture of the current frame as it was when a display effect started; Stop puts it back.
    std::optional<FrameBytes> frameBeforeEffect;

    std::string windowCaption = "GLINTBOARD v1.1";
};

}  // namespace glint
