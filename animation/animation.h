#pragma once

#include <string>

#include "core/context.h"

namespace glint {

// File commands.
void loadFile(Context& ctx);  // Command17
void saveFile(Context& ctx);  // Command20
void newFile(Context& ctx);   // Command18
// Load file with its dialog answered: the register reset, then the file at `path`.
void loadFileAt(Context& ctx, const std::string& path);
// Save: to the animation's own file without asking when it has one, else as Save file does.
void saveToOwnFile(Context& ctx);
// The window's caption for an animation whose own file is `path`.
std::string fileCaption(const std::string& path);

// Frame list.
void firstImage(Context& ctx);     // Command21
void previousImage(Context& ctx);  // Command22
void nextImage(Context& ctx);      // Command23
void lastImage(Context& ctx);      // Command24
void addImage(Context& ctx);       // Command25
void deleteImage(Context& ctx);    // Command26

// Playback and speed.
void startStop(Context& ctx);     // Command33: Start/Stop of playback, slideshow and effects
void playbackTick(Context& ctx);  // Timer2
void minSpeed(Context& ctx);      // Command1
void reduceSpeed(Context& ctx);   // Command2
void enlargeSpeed(Context& ctx);  // Command3
void maxSpeed(Context& ctx);      // Command4

// Slideshow.
void slideshow(Context& ctx);  // Command28
// The slideshow with its dialog answered: playback stopped, the register reset, then the playlist
// at `path`.
void slideshowFrom(Context& ctx, const std::string& path);
// Pattern: loads the playlist entry playlistIndex (wrapping after the last; entries that cannot be
// loaded are skipped) and puts the window into the playing state. False when no entry loads.
bool pattern(Context& ctx);

}  // namespace glint
