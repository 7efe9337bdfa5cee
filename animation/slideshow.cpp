#include "animation/animation.h"
#include "animation/steps.h"

namespace glint {

// Playlists are not read yet: no slideshow starts, so the tick never chains.
bool pattern(Context&) { return false; }
void endSlideshow(Context& ctx) { stopRunning(ctx); }
void slideshow(Context&) {}

}  // namespace glint
