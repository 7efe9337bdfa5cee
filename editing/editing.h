#pragma once

#include "core/context.h"

namespace glint {

// Drawing with the mouse over the grid. Positions are in layout units (15 per pixel) relative to
// the top-left corner of the capture area Image3.
void pointerMove(Context& ctx, float x, float y);
void pointerRelease(Context& ctx);

// Whole-image transforms of the current frame.
void invertImage(Context& ctx);      // Command10
void verticalFlip(Context& ctx);     // Command5: each row reversed
void horizontalFlip(Context& ctx);   // Command7: row order reversed
void shiftUp(Context& ctx);          // Command6
void shiftDown(Context& ctx);        // Command14
void shiftLeft(Context& ctx);        // Command9
void shiftRight(Context& ctx);       // Command11
void rotateLeft(Context& ctx);       // Command13
void rotateRight(Context& ctx);      // Command15

// Fill and the one-image clipboard.
void fillImage(Context& ctx);   // Command12: "Set all" / "Clear all"
void copyImage(Context& ctx);   // Command8
void pasteImage(Context& ctx);  // Command16

}  // namespace glint
