/*
 * Puts timing into words. sectionText and timedFramesText build the pieces that frameTimingText,
 * the status bar line, and timingLeftOut, what a format without timing loses, join into sentences.
 * Frames are numbered from 1 through durationOf, and a duration of 0 means the frame plays at the
 * global speed.
 */
#include "animation/timing_text.h"

namespace glint {

// After eight runs, "…".
std::string timedFramesText(const Timing& timing) {
    constexpr int kShown = 8;
    std::string out;
    int runs = 0;
    const int count = static_cast<int>(timing.durations.size());
    // Each timed frame starts a run that grows while the next frame is timed too. n then jumps to
    // the run's end so the run is counted once, e.g. durations {100, 100, 0, 50} give "1-2, 4".
    for (int n = 1; n <= count; ++n) {
        if (timing.durationOf(n) == 0) continue;
        int last = n;
        while (last < count && timing.durationOf(last + 1) != 0) ++last;
        // The ninth run appends ", …" and ends the text, so at most eight runs are listed.
        if (++runs > kShown) return out + ", …";
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + (last > n ? "-" + std::to_string(last) : "");
        n = last;
    }
    return out;
}

std::string sectionText(const Section& s) {
    const std::string frames = "frames " + std::to_string(s.first) + "-" + std::to_string(s.last) + " × " +
                               std::to_string(s.repeats);
    return s.name.empty() ? frames : "\"" + s.name + "\" (" + frames + ")";
}

std::string frameTimingText(const WindowState& s) {
    if (s.run.effectPicture) return {};
    const int n = s.doc.currentFrame();
    const int own = s.doc.timing().durationOf(n);
    std::string text = "Frame " + std::to_string(n) + "/" + std::to_string(s.doc.frameCount()) + ": " +
                       (own != 0 ? std::to_string(own) + " ms"
                                 : "global speed (" + std::to_string(s.run.tickIntervalMs) + " ms)");
    if (const Section* section = s.doc.timing().sectionAt(n)) {
        text += ", section " + sectionText(*section);
        // The pass is shown only while playing (animationOn == 1).
        if (s.run.animationOn == 1) text += ", pass " + std::to_string(s.run.sectionPass);
    }
    return text;
}

std::string timingLeftOut(const Timing& timing) {
    std::string out;
    // One timed frame takes the singular wording: "the duration of frame 2".
    if (const int timed = timing.framesWithDuration(); timed > 0)
        out = timed == 1
                  ? "the duration of frame " + timedFramesText(timing)
                  : "the durations of " + std::to_string(timed) + " frames (" + timedFramesText(timing) + ")";
    constexpr std::size_t kShown = 5;
    const std::size_t sections = timing.sections.size();
    for (std::size_t i = 0; i < sections && i < kShown; ++i) {
        // Sections are joined to the durations and to each other with ", ", and " and " goes
        // before the last one when all of them fit. Past five, the fifth also gets ", " and the
        // rest are counted below, e.g. seven sections end "frames 5-5 × 2 and 2 more sections".
        if (!out.empty()) out += i + 1 == sections ? " and " : ", ";
        if (i == 0) out += sections == 1 ? "the section " : "the sections ";
        out += sectionText(timing.sections[i]);
    }
    if (sections > kShown) out += " and " + std::to_string(sections - kShown) + " more sections";
    return out;
}

}  // namespace glint
