#include <string>

#include "core/command_states.h"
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
    ctx.c.setCaption(Ctl::Label2, std::to_string((kSparsestLevel - ctx.s.run.randomLevel) / kLevelStep));
}

}  // namespace

void randomStart(Context& ctx) {
    keepFrameBeforeEffect(ctx.s);
    // The first tick comes after the interval the timer already has: 1000 ms at first, later the
    // speed of its last tick. The grid, the frame and Label2 keep what they show until then.
    enterEffect(ctx, Ctl::Timer3);
    ctx.c.hide(Ctl::Command31);
    dknop(ctx.s, ctx.c);
    ctx.c.show(Ctl::Command32);
    ctx.c.show(Ctl::Command34);
    ctx.c.hide(Ctl::Command28);
}

void randomTick(Context& ctx) {
    WindowState& s = ctx.s;
    ctx.c.setInterval(Ctl::Timer3, s.run.tickIntervalMs);
    ctx.port.nulreg();
    showDensity(ctx);
    // Each cell is lit when u falls in [1/randomLevel, 2/randomLevel): a chance of 1 in randomLevel.
    for (int k = 0; k < kCells; ++k) {
        const double scaled = ctx.random.next() * s.run.randomLevel;  // its whole part must be 1
        s.view.grid[k] = scaled >= 1.0 && scaled < 2.0;
    }
    zapmat(s);
    if (s.view.screenBlank == 1) darkenGrid(s);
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
