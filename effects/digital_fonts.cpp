/*
 * Defines the two digit fonts declared in the header as constant tables indexed by digit value, 0
 * to 9. Each string holds one three-character row per unit of height, with rows joined by single
 * spaces, so Glyph::lit finds row r, column c at offset r * 4 + c. A 7-row glyph is therefore 27
 * characters long.
 */
#include "effects/digital_fonts.h"

namespace glint {

// The large 1 has its flag on the third row, the small 1 on the second.
const std::array<Glyph, 10> kLargeDigits = {{
    {"XXX X.X X.X X.X X.X X.X XXX", 7},  // 0
    {".X. .X. XX. .X. .X. .X. XXX", 7},  // 1
    {"XXX ..X ..X XXX X.. X.. XXX", 7},  // 2
    {"XXX ..X ..X XXX ..X ..X XXX", 7},  // 3
    {"X.X X.X X.X XXX ..X ..X ..X", 7},  // 4
    {"XXX X.. X.. XXX ..X ..X XXX", 7},  // 5
    {"XXX X.. X.. XXX X.X X.X XXX", 7},  // 6
    {"XXX ..X ..X .X. X.. X.. X..", 7},  // 7
    {"XXX X.X X.X XXX X.X X.X XXX", 7},  // 8
    {"XXX X.X X.X XXX ..X ..X XXX", 7},  // 9
}};

const std::array<Glyph, 10> kSmallDigits = {{
    {"XXX X.X X.X X.X XXX", 5},  // 0
    {".X. XX. .X. .X. XXX", 5},  // 1
    {"XXX ..X XXX X.. XXX", 5},  // 2
    {"XXX ..X XXX ..X XXX", 5},  // 3
    {"X.X X.X XXX ..X ..X", 5},  // 4
    {"XXX X.. XXX ..X XXX", 5},  // 5
    {"XXX X.. XXX X.X XXX", 5},  // 6
    {"XXX ..X .X. X.. X..", 5},  // 7
    {"XXX X.X XXX X.X XXX", 5},  // 8
    {"XXX X.X XXX ..X XXX", 5},  // 9
}};

}  // namespace glint
