#include "core/frames.h"
#include "editing/blanking.h"
#include "editing/editing.h"

namespace glint {

// "Set all" and "Clear all" alternate by their own flag, not by what the grid shows; the button
// announces the next action (fillToggle 1: "Clear all").
void fillImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    ctx.port.nulreg();
    s.fillToggle = s.fillToggle != 0 ? 0 : 1;
    CellBits cells{};
    cells.fill(s.fillToggle == 1);
    storeCells(s, cells);
}

// Copy takes the picture the grid shows; it neither clears the registers nor reads the store.
void copyImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    const CellBits cells = litCells(s);
    for (std::size_t k = 0; k < cells.size(); ++k) s.clipboardFrame[k] = cells[k] ? 1 : 0;
}

// Paste shows the clipboard and stores it into the current frame; the registers are left alone.
void pasteImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    CellBits cells{};
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = s.clipboardFrame[k] == 1;
    storeCells(s, cells);
}

}  // namespace glint
