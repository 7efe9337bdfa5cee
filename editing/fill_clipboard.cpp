#include "core/frames.h"
#include "editing/blanking.h"
#include "editing/editing.h"

namespace glint {

// "Set all" and "Clear all" alternate by their own flag, not by what the grid shows; the button
// announces the next action with its tool tip and its picture.
void fillImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    ctx.port.nulreg();
    s.fillToggle = s.fillToggle != 0 ? 0 : 1;
    const bool lit = s.fillToggle == 1;
    if (lit) {
        ctx.c.setPicture(Ctl::Command12, ctx.c[Ctl::Image5].picture);
        ctx.c.setToolTip(Ctl::Command12, "Clear all");
    } else {
        ctx.c.setPicture(Ctl::Command12, ctx.c[Ctl::Image4].picture);
        ctx.c.setToolTip(Ctl::Command12, "Set all");
    }
    s.view.grid.fill(lit);
    zapmat(s);
}

// Copy takes the picture the grid shows; it neither clears the registers nor reads the store.
void copyImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    for (std::size_t k = 0; k < s.view.grid.size(); ++k) s.clipboardFrame[k] = s.view.grid[k] ? 1 : 0;
}

// Paste shows the clipboard and stores it into the current frame; the registers are left alone.
void pasteImage(Context& ctx) {
    WindowState& s = ctx.s;
    if (gridBlanked(s)) return;
    for (std::size_t k = 0; k < s.view.grid.size(); ++k) s.view.grid[k] = s.clipboardFrame[k] == 1;
    zapmat(s);
}

}  // namespace glint
