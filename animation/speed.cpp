/*
 * Moves the tick interval one step along the speed ladder by multiplying or dividing by kStep,
 * clamps it to kFastestMs..kSlowestMs, and rewrites the rate caption from the new interval. The
 * min and max commands jump straight to the ends with fixed captions.
 */
#include "animation/speed.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

#include "animation/animation.h"
#include "animation/steps.h"

namespace glint {
namespace {

constexpr double kStep = 1.2;

// Half to the even neighbour (the rounding mode in force is to nearest).
int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void showRate(Context& ctx) { ctx.s.run.speedText = rateText(ctx.s.run.tickIntervalMs); }

}  // namespace

int slowerInterval(int intervalMs) {
    // From 2227: 2227 × 1.2 = 2672.4 rounds to 2672, which reaches the ladder top and so lands on
    // 3333.
    const int t = roundHalfEven(intervalMs * kStep);
    return t >= kLadderTopMs ? kSlowestMs : t;
}

// Capping at kLadderTopMs makes Faster from 3333 act as from 2672: 2672 / 1.2 = 2226.7, giving
// 2227.
int fasterInterval(int intervalMs) { return roundHalfEven(std::min(intervalMs, kLadderTopMs) / kStep); }

std::string rateText(int intervalMs) {
    // 1000 / interval cut to one decimal, without a trailing zero.
    const int tenths = 10000 / intervalMs;
    // Example: 48 ms gives 208 tenths, so "20" and then the separator and "8". 3333 ms gives 3
    // tenths, so "0" and the digit 3.
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0) text += QLocale().decimalPoint() + QString::number(tenths % 10);
    return (text + " Hz").toStdString();
}

void minSpeed(Context& ctx) {
    ctx.s.run.tickIntervalMs = kSlowestMs;
    ctx.s.run.speedText = "0,3 Hz";
}

void maxSpeed(Context& ctx) {
    ctx.s.run.tickIntervalMs = kFastestMs;
    ctx.s.run.speedText = "25 Hz";
}

void reduceSpeed(Context& ctx) {
    int t = slowerInterval(ctx.s.run.tickIntervalMs);
    if (t > kSlowestMs) t = kSlowestMs;
    ctx.s.run.tickIntervalMs = static_cast<std::int16_t>(t);
    showRate(ctx);
}

void enlargeSpeed(Context& ctx) {
    int t = fasterInterval(ctx.s.run.tickIntervalMs);
    if (t < kFastestMs) t = kFastestMs;
    ctx.s.run.tickIntervalMs = static_cast<std::int16_t>(t);
    showRate(ctx);
}

}  // namespace glint
