/*
 * Defines the file, frame-list, playback, speed and slideshow commands, plus addImage and
 * deleteImage, with empty bodies: each takes the context and changes nothing.
 */
#include "animation/animation.h"

namespace glint {

void loadFile(Context&) {}
void saveFile(Context&) {}
void newFile(Context&) {}
void firstImage(Context&) {}
void previousImage(Context&) {}
void nextImage(Context&) {}
void lastImage(Context&) {}
void addImage(Context&) {}
void deleteImage(Context&) {}
void startStop(Context&) {}
void playbackTick(Context&) {}
void minSpeed(Context&) {}
void reduceSpeed(Context&) {}
void enlargeSpeed(Context&) {}
void maxSpeed(Context&) {}
void slideshow(Context&) {}

}  // namespace glint
