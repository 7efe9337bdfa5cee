#pragma once

#include <string>

#include "core/context.h"

namespace glint {

// File commands.
void loadFile(Context& ctx);  // Load file
void saveFile(Context& ctx);  // Save file
void newFile(Context& ctx);   // New file
// Load file with its dialog answered: the register reset, then the file at `path`.
void loadFileAt(Context& ctx, const std::string& path);
// Save: to the animation's own file without asking when it has one, else as Save file does.
void saveToOwnFile(Context& ctx);
// The window's caption for an animation whose own file is `path`.
std::string fileCaption(const std::string& path);

// Frame list.
void firstImage(Context& ctx);     // First image
void previousImage(Context& ctx);  // Previous image
void nextImage(Context& ctx);      // Next image
void lastImage(Context& ctx);      // Last image
// Add image and Delete image: animation/frame_commands.h.

// Playback and speed.
void startStop(Context& ctx);     // Start/Stop of playback, the slideshow and effects
void playbackTick(Context& ctx);  // tick of the playback timer
void minSpeed(Context& ctx);      // Min speed
void reduceSpeed(Context& ctx);   // Reduce speed
void enlargeSpeed(Context& ctx);  // Enlarge speed
void maxSpeed(Context& ctx);      // Max speed

// Slideshow.
void slideshow(Context& ctx);  // Slideshow
// The slideshow with its dialog answered: playback stopped, the register reset, then the playlist
// at `path`.
void slideshowFrom(Context& ctx, const std::string& path);
// Pattern: loads the playlist entry playlistIndex (wrapping after the last; entries that cannot be
// loaded are skipped) and puts the window into the playing state. False when no entry loads.
bool pattern(Context& ctx);

}  // namespace glint
