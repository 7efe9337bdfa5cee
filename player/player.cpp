#include "player/player.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "animation/speed.h"
#include "animation/steps.h"
#include "core/timing.h"
#include "imaging/frame_list.h"
#include "imaging/image_import.h"
#include "player/schedule_values.h"

namespace glint {

Player::Player(Form1& form, FrameFeed* feed, Log& log, const Settings& settings)
    : form_(form), feed_(feed), log_(log), settings_(settings) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].setTimerType(Qt::PreciseTimer);
        QObject::connect(&timers_[i], &QTimer::timeout, [this, i] { tick(static_cast<RunTimer>(i)); });
    }
    // After every event of the model: its timers as the state has them.
    form_.setFramePublisher([this](const FrameBytes&) { syncTimers(); });
    // What the outputs' opening said (a name not found yet) counts as said.
    if (feed_)
        for (const auto& output : feed_->outputs()) problems_.push_back(output->problem());
}

void Player::syncTimers() {
    const RunState& run = form_.state().run;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const TimerState& state = run.timers.at(i);
        QTimer& timer = timers_.at(i);
        if (!state.enabled) {
            timer.stop();
            starts_.at(i) = state.starts;
        } else if (!timer.isActive() || state.starts != starts_.at(i)) {
            // (Re)started exactly when the model enabled it or gave it a new interval.
            starts_.at(i) = state.starts;
            timer.start(state.interval);
        }
    }
}

void Player::tick(RunTimer timer) {
    const WindowState& s = form_.state();
    const bool watching = settings_.once && timer == RunTimer::Playback &&
                          showing_.kind == Show::Kind::File && s.run.timer(timer).enabled;
    const bool lastFrame = s.doc.currentFrame() == s.doc.frameCount();
    const int entry = s.run.playlistIndex;
    // The last frame has had its time: an animation is through, and so is a playlist on its last
    // entry. It ends here, before the tick would show the first frame again.
    const bool lastEntry = s.run.slideshowOn == 0 || entry + 1 >= static_cast<int>(s.run.playlist.size());
    if (watching && lastFrame && lastEntry) {
        if (playedOnce_) playedOnce_();
        return;
    }
    form_.tick(timer);
    // A playlist whose later entries no longer load comes round early.
    if (watching && lastFrame && s.run.slideshowOn == 1 && s.run.playlistIndex <= entry && playedOnce_)
        playedOnce_();
}

bool Player::play(const Show& show) {
    showing_ = show;
    stopRunning();
    setBrightness(show.brightness);
    bool shown = true;
    switch (show.kind) {
        case Show::Kind::Off:
            break;
        case Show::Kind::File:
            shown = startFile(show);
            break;
        case Show::Kind::DigitalClock:
        case Show::Kind::AnalogClock:
            outputOn(true);
            form_.execute(show.kind == Show::Kind::DigitalClock ? Cmd::DigitalClock : Cmd::AnalogClock);
            break;
        case Show::Kind::Sparkle:
            if (const auto fps = show.framesPerSecond ? show.framesPerSecond : settings_.framesPerSecond)
                setSpeed(*fps);
            outputOn(true);
            form_.execute(Cmd::RandomSparkle);
            break;
        case Show::Kind::Text: {
            outputOn(true);
            LiveTextOptions options;
            options.message = QString::fromStdString(show.text);
            shown = form_.showText(options);  // the model says why when it does not
            break;
        }
    }
    if (show.kind == Show::Kind::Off || !shown) darken();
    return shown;
}

bool Player::startFile(const Show& show) {
    if (const auto fps = show.framesPerSecond ? show.framesPerSecond : settings_.framesPerSecond)
        setSpeed(*fps);
    const WindowState& s = form_.state();
    if (isPlaylistName(show.path)) {
        form_.openPath(show.path);
        if (s.run.slideshowOn == 0 || s.run.animationOn == 0) return false;  // the model said why
        outputOn(true);
        return true;
    }
    if (isAnimationName(show.path)) {
        const unsigned generation = s.doc.generation();
        form_.openPath(show.path);
        if (s.doc.generation() == generation) return false;  // the model said why
    } else {
        ImportedFrames picture = importImageFile(QString::fromStdString(show.path), ConvertOptions{});
        if (!picture.problem.empty()) {
            log_.warning("the picture \"" + show.path + "\" was not shown: " + picture.problem);
            return false;
        }
        // The picture's frames take the animation's place as Load puts a file's in place: at
        // once, with no blank frame between (New would send one to the panels).
        const int count = static_cast<int>(picture.frames.size());
        if (count > kMaxFrames) {
            log_.warning("the picture \"" + show.path +
                         "\" was not shown: it has more frames than an animation holds");
            return false;
        }
        const bool taken = form_.edit(
            [&picture, count](Context& ctx) {
                ctx.s.run.slideshowOn = 0;  // as Load file ends a stopped slideshow
                // An animated GIF plays with its own delays.
                Timing timing;
                if (!picture.delaysMs.empty()) setDurations(timing, count, 1, picture.delaysMs);
                installAnimation(ctx, storeOfFrames(picture.frames), count, std::move(timing));
                return true;
            },
            Cmd::Import);
        if (!taken) return false;
    }
    outputOn(true);
    // A single picture needs no playback: the panels get only their keep-alive. With --once it
    // plays, so that it shows for one interval before the end.
    if (s.doc.frameCount() > 1 || settings_.once) form_.execute(Cmd::StartStop);
    return true;
}

void Player::stopRunning() {
    if (form_.state().run.animationOn != 0) form_.execute(Cmd::StartStop);
}

void Player::darken() {
    stopRunning();
    // Output off first: its dark frame is the one frame the panels get, and the blank animation
    // after it goes nowhere.
    outputOn(false);
    const Animation& doc = form_.state().doc;
    const bool blank = doc.frameCount() == 1 && std::all_of(doc.frameStore().begin(), doc.frameStore().end(),
                                                            [](std::uint8_t cell) { return cell == 0; });
    if (!blank) form_.execute(Cmd::New);
}

void Player::outputOn(bool on) {
    if ((form_.state().lptOutputOn != 0) != on) form_.execute(Cmd::LptToggle);
}

void Player::setBrightness(std::optional<int> brightness) {
    showing_.brightness = brightness;
    if (!feed_) return;
    PixelMapping mapping = settings_.mapping;
    if (brightness) mapping.brightness = static_cast<std::uint8_t>(*brightness);
    if (!(mapping == feed_->mapping())) feed_->setMapping(mapping);
}

void Player::setSpeed(double framesPerSecond) {
    const auto distance = [framesPerSecond](int intervalMs) {
        return std::abs(1000.0 / intervalMs - framesPerSecond);
    };
    if (framesPerSecond >= 1000.0 / kFastestMs) return form_.execute(Cmd::Fastest);
    if (framesPerSecond <= 1000.0 / kSlowestMs) return form_.execute(Cmd::Slowest);
    // Along the ladder from where the speed is, one step at a time while a step comes closer.
    for (int steps = 0; steps < 64; ++steps) {
        const int now = form_.state().run.tickIntervalMs;
        const int faster = std::max(fasterInterval(now), kFastestMs);
        const int slower = std::min(slowerInterval(now), kSlowestMs);
        if (distance(faster) < distance(now) && faster != now)
            form_.execute(Cmd::Faster);
        else if (distance(slower) < distance(now) && slower != now)
            form_.execute(Cmd::Slower);
        else
            return;
    }
}

void Player::setTextMessage(const std::string& message) {
    if (showing_.kind != Show::Kind::Text) return;
    showing_.text = message;
    form_.setTextMessage(QString::fromStdString(message));
}

void Player::checkOutputs() {
    for (const QString& problem : form_.takeTextProblems())
        log_.warning("the text: " + problem.toStdString());
    if (!feed_) return;
    const auto& outputs = feed_->outputs();
    for (std::size_t i = 0; i < outputs.size() && i < problems_.size(); ++i) {
        const std::string problem = outputs[i]->problem();
        if (problem.empty() == problems_[i].empty()) continue;
        if (problem.empty())
            log_.info(outputs[i]->description() + ": frames go out again");
        else
            log_.warning(outputs[i]->description() + ": " + problem);
        problems_[i] = problem;
    }
}

}  // namespace glint
