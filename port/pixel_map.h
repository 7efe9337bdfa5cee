#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/state.h"

namespace glint {

// One frame as a strip of RGB pixels, 8 bits a channel: pixel p is bytes 3p, 3p + 1, 3p + 2.
inline constexpr int kPixelBytes = 3 * kCells;
using PixelFrame = std::array<std::uint8_t, kPixelBytes>;

// How the kCells LEDs of a panel are chained. The strip runs along the rows: from the origin corner
// along its row, then on to the next row away from that corner; serpentine turns back at the end
// of every row instead of starting again at the same side.
enum class StripMap { Rows, Serpentine };
enum class StripOrigin { TopLeft, TopRight, BottomLeft, BottomRight };

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};

// The defaults send cell cellIndex to pixel cellIndex, lit LEDs white at full brightness.
struct PixelMapping {
    StripMap map = StripMap::Rows;
    StripOrigin origin = StripOrigin::TopLeft;
    Rgb color;                      // of a lit LED; an unlit one is black
    std::uint8_t brightness = 255;  // scales the lit colour, 255 = as given
    bool operator==(const PixelMapping&) const = default;
};

// The cell (cellIndex(row, column), row 0 at the top) that strip pixel `pixel` shows.
int cellOfPixel(int pixel, StripMap map, StripOrigin origin);

// The frame as the strip shows it. Only a store byte of 1 is lit.
PixelFrame mapFrame(const FrameBytes& frame, const PixelMapping& mapping);

// The words of the command line and the settings: "rows", "serpentine"; "top-left", "top-right",
// "bottom-left", "bottom-right"; a colour is RRGGBB in hex (a leading '#' allowed); a brightness is
// 0..255. Each returns nothing when the text is not one of them.
std::optional<StripMap> parseStripMap(const std::string& text);
std::optional<StripOrigin> parseStripOrigin(const std::string& text);
std::optional<Rgb> parseRgb(const std::string& text);
std::optional<std::uint8_t> parseBrightness(const std::string& text);
std::string nameOf(StripMap map);
std::string nameOf(StripOrigin origin);
std::string nameOf(Rgb color);  // RRGGBB, upper-case hex

}  // namespace glint
