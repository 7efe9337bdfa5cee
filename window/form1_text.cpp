#include <algorithm>
#include <cmath>

#include "animation/steps.h"
#include "core/frames.h"
#include "effects/effect_start.h"
#include "window/form1.h"

namespace glint {
namespace {

// How often a text moves on: once a pixel, but at most 50 and at least 4 times a second; static
// text still follows its tokens (the seconds of the time) ten times a second.
int textInterval(const TextLook& look) {
    if (look.mode == TextMode::Static) return 100;
    const double perPixel = 1000.0 / look.speed;
    return static_cast<int>(std::clamp(std::lround(perPixel), 20L, 250L));
}

CellBits cellsOf(const FrameBytes& frame) {
    CellBits cells{};
    for (int i = 0; i < kCells; ++i) cells[i] = frame[i] != 0;
    return cells;
}

}  // namespace

void Form1::setTextClocks(NowSource now, std::function<std::chrono::milliseconds()> steady) {
    textNow_ = std::move(now);
    steadyNow_ = std::move(steady);
}

std::chrono::milliseconds Form1::steadyTime() const {
    if (steadyNow_) return steadyNow_();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

std::chrono::milliseconds Form1::textElapsed() const { return steadyTime() - textStart_; }

bool Form1::showText(const LiveTextOptions& options) {
    endStroke();
    if (busy_ || unloaded_ || state_.run.animationOn != 0) return false;
    if (const QString problem = checkLiveText(options); !problem.isEmpty()) {
        ctx_.dialogs.message("Show text", problem.toStdString(), MessageIcon::Warning);
        return false;
    }
    liveText_ = std::make_unique<LiveText>(options, textNow_);
    textStart_ = steadyTime();
    run(
        [this, &options](Context& ctx) {
            keepFrameBeforeEffect(ctx.s);
            ctx.s.run.effectPicture = CellBits{};
            ctx.s.run.timer(RunTimer::LiveText).setInterval(textInterval(options.look));
            enterEffect(ctx, RunTimer::LiveText);
            textTick(ctx);
        },
        std::nullopt, Cmd::ShowText);
    return state_.run.animationOn != 0;
}

bool Form1::setTextMessage(const QString& message) {
    if (!liveText_ || busy_ || unloaded_) return false;
    liveText_->setMessage(message, textElapsed());
    run([this](Context& ctx) { textTick(ctx); });
    return true;
}

QStringList Form1::takeTextProblems() { return liveText_ ? liveText_->takeNewProblems() : QStringList{}; }

// One step of the text: the frame it shows now, drawn like an effect's picture, and the end of its
// last pass, which stops it as Stop would.
void Form1::textTick(Context& ctx) {
    if (!liveText_) return;
    if (liveText_->advance(textElapsed())) {
        effectCanvas(ctx.s) = cellsOf(liveText_->frame());
        storeCells(ctx.s, effectCanvas(ctx.s));
    }
    if (liveText_->finished()) stopRunning(ctx);
}

}  // namespace glint
