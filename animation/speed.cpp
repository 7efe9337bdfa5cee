#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

#include "animation/animation.h"
#include "animation/steps.h"

namespace glint {
namespace {

// The slowest speed plays what its caption says, 0,3 frames per second. The steps between are
// reckoned from 2672 ms, where the ladders of Faster and Slower meet at the slow end; a step of
// Slower that reaches it lands on the slowest speed, and Faster from the slowest speed takes the
// step it would take from there.
constexpr int kSlowestMs = 3333;
constexpr int kLadderTopMs = 2672;
constexpr int kFastestMs = 40;
constexpr double kStep = 1.2;

void showSlower(Controls& c, bool visible) {
    c.setVisible(Ctl::Command1, visible);
    c.setVisible(Ctl::Command2, visible);
}

void showFaster(Controls& c, bool visible) {
    c.setVisible(Ctl::Command3, visible);
    c.setVisible(Ctl::Command4, visible);
}

// Half to the even neighbour (the rounding mode in force is to nearest).
int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void showRate(Context& ctx) { ctx.c.setCaption(Ctl::Label1, rateText(ctx.s.run.tickIntervalMs)); }

}  // namespace

std::string rateText(int intervalMs) {
    // 1000 / interval cut to one decimal, without a trailing zero.
    const int tenths = 10000 / intervalMs;
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0) text += QLocale().decimalPoint() + QString::number(tenths % 10);
    return (text + " Hz").toStdString();
}

void minSpeed(Context& ctx) {
    ctx.s.run.tickIntervalMs = kSlowestMs;
    ctx.c.setCaption(Ctl::Label1, "0,3 Hz");
    showSlower(ctx.c, false);
    showFaster(ctx.c, true);
}

void maxSpeed(Context& ctx) {
    ctx.s.run.tickIntervalMs = kFastestMs;
    ctx.c.setCaption(Ctl::Label1, "25 Hz");
    showFaster(ctx.c, false);
    showSlower(ctx.c, true);
}

void reduceSpeed(Context& ctx) {
    int t = roundHalfEven(ctx.s.run.tickIntervalMs * kStep);
    if (t >= kLadderTopMs) t = kSlowestMs;
    if (t >= kSlowestMs) showSlower(ctx.c, false);
    if (t <= kSlowestMs) showFaster(ctx.c, true);
    if (t > kSlowestMs) t = kSlowestMs;
    ctx.s.run.tickIntervalMs = static_cast<std::int16_t>(t);
    showRate(ctx);
}

void enlargeSpeed(Context& ctx) {
    int t = roundHalfEven(std::min<int>(ctx.s.run.tickIntervalMs, kLadderTopMs) / kStep);
    if (t == kFastestMs) showFaster(ctx.c, false);
    if (t > kFastestMs) showSlower(ctx.c, true);
    if (t < kFastestMs) t = kFastestMs;
    ctx.s.run.tickIntervalMs = static_cast<std::int16_t>(t);
    showRate(ctx);
}

}  // namespace glint
