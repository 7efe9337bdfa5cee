#include <string>

#include "core/frames.h"
#include "effects/effect_start.h"
#include "effects/effects.h"

namespace glint {
namespace {

constexpr int kLevelStep = 5;
constexpr int kDensestLevel = 5;     // one cell in 5 lit
constexpr int kSparsestLevel = 130;  // one cell in 130 lit

// The density shown to the user: 0 (sparsest) to 25 (densest).
void showDensity(Context& ctx) {
    ctx.s.view.counterText = std::to_string((kSparsestLevel - ctx.s.run.randomLevel) / kLevelStep);
}

}  // namespace

void randomStart(Context& ctx) {
    keepFrameBeforeEffect(ctx.s);
    // The first tick comes after the interval the timer already has: 1000 ms at first, later the
    // speed of its last tick. The grid, the frame and the counter keep what they show until then.
    effectCanvas(ctx.s);
    enterEffect(ctx, RunTimer::Sparkle);
}

void randomTick(Context& ctx) {
    WindowState& s = ctx.s;
    s.run.timer(RunTimer::Sparkle).setInterval(s.run.tickIntervalMs);
    ctx.port.nulreg();
    showDensity(ctx);
    // Each cell is lit when u falls in [1/randomLevel, 2/randomLevel): a chance of 1 in randomLevel.
    CellBits& canvas = effectCanvas(s);
    for (int k = 0; k < kCells; ++k) {
        const double scaled = ctx.random.next() * s.run.randomLevel;  // its whole part must be 1
        canvas[k] = scaled >= 1.0 && scaled < 2.0;
    }
    storeCells(s, canvas);
}

void randomDenser(Context& ctx) {
    ctx.s.run.randomLevel -= kLevelStep;
    if (ctx.s.run.randomLevel < kDensestLevel) ctx.s.run.randomLevel = kDensestLevel;
    showDensity(ctx);
}

void randomSparser(Context& ctx) {
    ctx.s.run.randomLevel += kLevelStep;
    if (ctx.s.run.randomLevel > kSparsestLevel) ctx.s.run.randomLevel = kSparsestLevel;
    showDensity(ctx);
}

}  // namespace glint
