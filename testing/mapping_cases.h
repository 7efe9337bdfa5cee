#pragma once

// An asymmetric frame and where each strip layout must put it: the three left-most LEDs of the
// top row and the left-most LED of the row below. No turn or mirror of the panel maps this shape
// onto itself, so a wrong corner, direction or serpentine turn shows.

#include <set>
#include <string>
#include <vector>

#include "port/pixel_map.h"

namespace glint::testcases {

inline FrameBytes asymmetricFrame() {
    FrameBytes frame{};
    for (int cell : {cellIndex(0, 0), cellIndex(0, 1), cellIndex(0, 2), cellIndex(1, 0)}) frame[cell] = 1;
    return frame;
}

struct MappingCase {
    std::string name;
    StripMap map;
    StripOrigin origin;
    std::set<int> litPixels;  // of asymmetricFrame()
};

inline std::vector<MappingCase> mappingCases() {
    using M = StripMap;
    using O = StripOrigin;
    return {
        {"rows_top_left", M::Rows, O::TopLeft, {0, 1, 2, 16}},
        {"rows_top_right", M::Rows, O::TopRight, {15, 14, 13, 31}},
        {"rows_bottom_left", M::Rows, O::BottomLeft, {240, 241, 242, 224}},
        {"rows_bottom_right", M::Rows, O::BottomRight, {255, 254, 253, 239}},
        {"serpentine_top_left", M::Serpentine, O::TopLeft, {0, 1, 2, 31}},
        {"serpentine_top_right", M::Serpentine, O::TopRight, {15, 14, 13, 16}},
        {"serpentine_bottom_left", M::Serpentine, O::BottomLeft, {255, 254, 253, 224}},
        {"serpentine_bottom_right", M::Serpentine, O::BottomRight, {240, 241, 242, 239}},
    };
}

// The pixels that are not black.
inline std::set<int> litPixelsOf(const PixelFrame& pixels) {
    std::set<int> lit;
    for (int p = 0; p < kCells; ++p)
        if (pixels[3 * p] || pixels[3 * p + 1] || pixels[3 * p + 2]) lit.insert(p);
    return lit;
}

}  // namespace glint::testcases
