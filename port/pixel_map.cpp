/*
 * Turns the board's cell store into the RGB bytes of an LED strip, and reads and names the words
 * that configure the strip. mapFrame walks the strip pixels in chain order and asks cellOfPixel
 * which cell each one shows. Where that cell's byte is 1, it writes the colour scaled by
 * brightness. The parse and nameOf functions share the two name tables: an enum's value is its
 * index in them, so the enum order and the table order must match.
 */
#include "port/pixel_map.h"

#include <cstdio>

namespace glint {
namespace {

constexpr std::array<const char*, 2> kMapNames{"rows", "serpentine"};
constexpr std::array<const char*, 4> kOriginNames{"top-left", "top-right", "bottom-left", "bottom-right"};

// Rounds to the nearest value: at brightness 255 a channel is unchanged, since (c·255 + 127) / 255
// = c. At brightness 128, channel 255 gives (32640 + 127) / 255 = 128.
std::uint8_t scaled(std::uint8_t channel, std::uint8_t brightness) {
    return static_cast<std::uint8_t>((channel * brightness + 127) / 255);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int cellOfPixel(int pixel, StripMap map, StripOrigin origin) {
    const int line = pixel / kSide;  // rows away from the origin
    int along = pixel % kSide;       // LEDs away from the origin's side
    if (map == StripMap::Serpentine && line % 2 == 1) along = kSide - 1 - along;
    const bool top = origin == StripOrigin::TopLeft || origin == StripOrigin::TopRight;
    const bool left = origin == StripOrigin::TopLeft || origin == StripOrigin::BottomLeft;
    // An origin at the bottom counts rows upward from the last row; an origin on the right counts
    // columns from the last column.
    const int row = top ? line : kSide - 1 - line;
    const int column = left ? along : kSide - 1 - along;
    return cellIndex(row, column);
}

PixelFrame mapFrame(const FrameBytes& frame, const PixelMapping& mapping) {
    // The lit colour is scaled once per frame rather than once per pixel.
    const std::array<std::uint8_t, 3> lit{scaled(mapping.color.r, mapping.brightness),
                                          scaled(mapping.color.g, mapping.brightness),
                                          scaled(mapping.color.b, mapping.brightness)};
    PixelFrame pixels{};
    for (int p = 0; p < kCells; ++p) {
        // Any store value other than 1 stays black, not just 0.
        if (frame[static_cast<std::size_t>(cellOfPixel(p, mapping.map, mapping.origin))] != 1) continue;
        for (std::size_t ch = 0; ch < 3; ++ch) pixels[static_cast<std::size_t>(3 * p) + ch] = lit[ch];
    }
    return pixels;
}

std::optional<StripMap> parseStripMap(const std::string& text) {
    for (std::size_t i = 0; i < kMapNames.size(); ++i)
        if (text == kMapNames[i]) return static_cast<StripMap>(i);
    return std::nullopt;
}

std::optional<StripOrigin> parseStripOrigin(const std::string& text) {
    for (std::size_t i = 0; i < kOriginNames.size(); ++i)
        if (text == kOriginNames[i]) return static_cast<StripOrigin>(i);
    return std::nullopt;
}

std::optional<Rgb> parseRgb(const std::string& text) {
    // The '#' is optional, and exactly six hex digits of either case must follow; "#ff8000" gives
    // 255, 128, 0.
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6) return std::nullopt;
    std::array<std::uint8_t, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

std::optional<std::uint8_t> parseBrightness(const std::string& text) {
    // With at most three digits and nothing but digits, stoi can neither throw nor overflow; "256"
    // still gets through to the range check below.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::string nameOf(StripMap map) { return kMapNames[static_cast<std::size_t>(map)]; }

std::string nameOf(StripOrigin origin) { return kOriginNames[static_cast<std::size_t>(origin)]; }

std::string nameOf(Rgb color) {
    std::array<char, 8> text{};
    // Eight chars hold the six hex digits plus the terminator; %02X keeps leading zeros, so 0x0A
    // gives "0A".
    std::snprintf(text.data(), text.size(), "%02X%02X%02X", color.r, color.g, color.b);
    return text.data();
}

}  // namespace glint
