#pragma once

#include "core/context.h"

namespace glint {

// Drawing with the mouse over the grid. Positions are in layout units (kUnitsPerPixel to a pixel)
// from the top-left corner of the grid's capture area.
// The cellIndex under a position; positions off the grid count as its nearest edge cell.
int cellAtPosition(float x, float y);
// Records the cell under the pointer (pointerCell), in every state.
void pointerMove(Context& ctx, float x, float y);
// Toggles cell pointerCell of the grid and of the current frame; refused while an animation or
// effect runs or the grid is blanked.
void pointerRelease(Context& ctx);

// The image commands below do nothing at all while the grid is blanked ("Matrix off").

// Whole-image transforms of the current frame. Each clears the registers first and ends with
// the grid and the current frame holding the same new image.
void invertImage(Context& ctx);     // Invert
void verticalFlip(Context& ctx);    // Vertical flip: each row reversed
void horizontalFlip(Context& ctx);  // Horizontal flip: row order reversed
void shiftUp(Context& ctx);         // Up
void shiftDown(Context& ctx);       // Down
void shiftLeft(Context& ctx);       // Left
void shiftRight(Context& ctx);      // Right
void rotateLeft(Context& ctx);      // Rotate left
void rotateRight(Context& ctx);     // Rotate right

// Fill and the one-image clipboard (clipboardFrame outlives frame changes, Load and New).
void fillImage(Context& ctx);   // "Set all" / "Clear all": "Set all" / "Clear all"
void copyImage(Context& ctx);   // Copy
void pasteImage(Context& ctx);  // Paste

}  // namespace glint
