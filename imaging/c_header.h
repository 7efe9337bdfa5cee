#pragma once

#include <string>
#include <vector>

#include "core/state.h"

namespace glint {

// A C/C++ header holding the frames for a microcontroller: `name[FRAMES][16]`, one 16-bit word
// per row (row 0 at the top, column 0 as bit 0), and `name_bytes[FRAMES][32]`, the same rows as
// two bytes each (columns 0-7, then columns 8-15) for two 8-bit column registers.
std::string cHeader(const std::vector<FrameBytes>& frames, const std::string& name);

// A C identifier made from a file name: letters, digits and '_', not starting with a digit,
// e.g. "my-anim.h" -> "my_anim".
std::string cIdentifier(const std::string& fileStem);

// The word of one row: bit c set when column c is lit.
std::uint16_t rowWord(const FrameBytes& frame, int row);

}  // namespace glint
