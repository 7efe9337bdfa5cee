/*
 * Gives each pointer and image command declared in editing.h a body that returns at once and
 * leaves the context unchanged.
 */
#include "editing/editing.h"

namespace glint {

void pointerMove(Context&, float, float) {}
void pointerRelease(Context&) {}
void invertImage(Context&) {}
void verticalFlip(Context&) {}
void horizontalFlip(Context&) {}
void shiftUp(Context&) {}
void shiftDown(Context&) {}
void shiftLeft(Context&) {}
void shiftRight(Context&) {}
void rotateLeft(Context&) {}
void rotateRight(Context&) {}
void fillImage(Context&) {}
void copyImage(Context&) {}
void pasteImage(Context&) {}

}  // namespace glint
