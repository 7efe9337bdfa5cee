#pragma once

namespace glint {

// The two programs built from these sources. The entry point picks one; everything that differs
// between them asks this value instead of being compiled in or out.
enum class Edition {
    Full,     // glintboard: animations, slideshow and the display effects
    AnimOnly  // glintboard_anim: animations and slideshow only
};

}  // namespace glint
