#include <array>

#include "effects/clock_tick.h"
#include "effects/digital_fonts.h"
#include "effects/effect_start.h"
#include "effects/effects.h"

namespace glint {
namespace {

// One digit box of the clock face. Every tick draws the whole face: the six boxes, and dark
// everywhere else. (Start darkens the grid, but "Matrix off" then "Matrix on" before the first
// tick puts the user's picture back into it; cells left as they were would show that picture
// for the whole run.)
struct Slot {
    int (*digit)(const TimeOfDay&);
    const std::array<Glyph, 10>* font;
    int row;       // top row of the box
    int column;    // left column of the box
    int maxDigit;  // the box draws the digits 0 ... maxDigit and leaves others alone
};

// In drawing order: seconds first, hour tens last.
const std::array<Slot, 6> kSlots = {{
    {[](const TimeOfDay& t) { return t.second % 10; }, &kSmallDigits, 10, 9, 9},
    {[](const TimeOfDay& t) { return t.second / 10; }, &kSmallDigits, 10, 4, 5},
    {[](const TimeOfDay& t) { return t.minute % 10; }, &kLargeDigits, 1, 13, 9},
    {[](const TimeOfDay& t) { return t.minute / 10; }, &kLargeDigits, 1, 9, 5},
    {[](const TimeOfDay& t) { return t.hour % 10; }, &kLargeDigits, 1, 4, 9},
    {[](const TimeOfDay& t) { return t.hour / 10; }, &kLargeDigits, 1, 0, 2},
}};

void drawSlot(CellBits& canvas, const Slot& slot, int digit) {
    if (digit < 0 || digit > slot.maxDigit) return;
    const Glyph& glyph = (*slot.font)[digit];
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < kGlyphWidth; ++c)
            canvas[cellIndex(slot.row + r, slot.column + c)] = glyph.lit(r, c);
    }
}

// The cells of the face outside every digit box.
std::array<bool, kCells> outsideTheBoxes() {
    std::array<bool, kCells> outside{};
    outside.fill(true);
    for (const Slot& slot : kSlots)
        for (int r = 0; r < (*slot.font)[0].height; ++r)
            for (int c = 0; c < kGlyphWidth; ++c) outside[cellIndex(slot.row + r, slot.column + c)] = false;
    return outside;
}

}  // namespace

void digitalStart(Context& ctx) { startClock(ctx, RunTimer::DigitalClock); }

void digitalTick(Context& ctx) {
    const TimeOfDay t = readTime(ctx);
    static const std::array<bool, kCells> outside = outsideTheBoxes();
    CellBits& canvas = effectCanvas(ctx.s);
    for (int cell = 0; cell < kCells; ++cell)
        if (outside[cell]) canvas[cell] = false;
    for (const Slot& slot : kSlots) drawSlot(canvas, slot, slot.digit(t));
    finishClockTick(ctx, RunTimer::DigitalClock, t);
}

}  // namespace glint
