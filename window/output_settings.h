#pragma once

#include "port/pixel_map.h"

namespace glint {

// The pixel mapping of the frame outputs as the Output dialog last left it (the defaults when it
// never did). Shared by both programs.
PixelMapping savedPixelMapping();
void savePixelMapping(const PixelMapping& mapping);

}  // namespace glint
