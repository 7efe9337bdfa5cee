/*
 * Validates the options and moves a message frame by frame. Each advance expands the tokens again,
 * rebuilds the strip and pass length only when the expanded text differs, and turns elapsed
 * milliseconds into pixels. Those pixels become a step within the current pass, with whole passes
 * counted as they complete. origin_, passStart_, passes_ and step_ carry the position between
 * calls, and setMessage resets them so a new message begins at step 0.
 */
#include "livetext/live_text.h"

#include <cmath>

#include "livetext/tokens.h"
#include "livetext/watched_files.h"

namespace glint {

QString checkLiveText(const LiveTextOptions& o) {
    const TextLook& look = o.look;
    // All ranges here are inclusive at both ends.
    if (look.pixelSize < kSmallestTextPixels || look.pixelSize > kLargestTextPixels)
        return QStringLiteral("The text size must be %1 to %2 pixels, not %3.")
            .arg(kSmallestTextPixels)
            .arg(kLargestTextPixels)
            .arg(look.pixelSize);
    // isfinite is needed because NaN fails every comparison and would slip through the range test.
    if (!std::isfinite(look.speed) || look.speed < kSlowestText || look.speed > kFastestText)
        return QStringLiteral("The speed must be %1 to %2 pixels per second, not %3.")
            .arg(kSlowestText)
            .arg(kFastestText)
            .arg(look.speed);
    if (look.spacing < 0 || look.spacing > kSide)
        return QStringLiteral("The spacing between letters must be 0 to %1 pixels, not %2.")
            .arg(kSide)
            .arg(look.spacing);
    if (o.repeats < 0 || o.repeats > kMostTextRepeats)
        return QStringLiteral("The text can pass 1 to %1 times (0: until stopped), not %2.")
            .arg(kMostTextRepeats)
            .arg(o.repeats);
    return {};
}

LiveText::LiveText(LiveTextOptions options, NowSource now)
    : options_(std::move(options)), now_(std::move(now)), files_(std::make_unique<WatchedFiles>()) {}

LiveText::~LiveText() = default;

void LiveText::setMessage(const QString& message, std::chrono::milliseconds elapsed) {
    options_.message = message;
    // Positions are measured from here. At 20 pixels a second a message set at 1500 ms has origin
    // 30, so at 2100 ms it stands at 42 - 30 = 12.
    origin_ = pixelsTravelled(options_.look.speed, elapsed);
    passStart_ = passes_ = 0;
    // A step of -1 makes the next advance count as the first, so it reports a change even for a
    // dark frame.
    step_ = -1;
    finished_ = false;
}

QStringList LiveText::takeNewProblems() {
    QStringList fresh;
    for (const QString& p : problems_)
        if (!told_.contains(p)) fresh.append(p);
    // Problems that vanished drop out of told_, so one that returns is told again.
    told_ = problems_;
    return fresh;
}

bool LiveText::advance(std::chrono::milliseconds elapsed) {
    if (finished_) return false;
    // The tokens are read at the current time on every call, so a clock or file change shows
    // without a new message.
    Expansion expansion = expandTokens(options_.message, now_(), files_->source());
    problems_ = std::move(expansion.problems);
    const bool first = step_ < 0;
    // A changed text keeps origin_ and passStart_, so it is drawn at the old text's position.
    const bool newText = first || expansion.text != text_;
    if (newText) {
        text_ = std::move(expansion.text);
        strip_ = textStrip(text_, options_.look);
        period_ = passLength(strip_, options_.look.mode);
    }

    const std::int64_t travelled = pixelsTravelled(options_.look.speed, elapsed);
    // A clock that steps back holds the text where it is.
    const std::int64_t position = std::max(travelled - origin_, passStart_);
    if (position - passStart_ >= period_) {
        // One call can complete several passes. With a period of 25 and position 60 from passStart
        // 0, whole is 2, passStart becomes 50 and the step is 10.
        const std::int64_t whole = (position - passStart_) / period_;
        passes_ += whole;
        passStart_ += whole * period_;
    }
    std::int64_t step = position - passStart_;
    if (options_.repeats > 0 && passes_ >= options_.repeats) {
        // Passes can overshoot in one call, so the count is clamped to the repeats asked for.
        passes_ = options_.repeats;
        finished_ = true;
        step = 0;  // the matrix as the next pass would begin: dark, or a static text standing
    }
    // With the same text and step nothing is rendered.
    if (!newText && step == step_) return false;
    step_ = step;
    const FrameBytes before = frame_;
    frame_ = passFrame(strip_, options_.look.mode, step);
    // A new step can still draw the same bytes (a static text standing), so the frames themselves
    // are compared.
    return first || frame_ != before;
}

}  // namespace glint
