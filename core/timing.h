#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glint {

// How long a frame may be shown by its own duration, in milliseconds. Below 20 ms browsers and
// most GIF players no longer show a frame for its delay; above the top a GIF cannot say it.
inline constexpr int kMinDurationMs = 20;
inline constexpr int kMaxDurationMs = 655350;
// How often a loop section may play in one pass of the animation.
inline constexpr int kMaxRepeats = 9999;

// A named run of frames that plays `repeats` times before the frames after it.
struct Section {
    int first = 1;  // 1-based, first <= last
    int last = 1;
    int repeats = 2;
    std::string name;  // UTF-8, one line; may be empty

    friend bool operator==(const Section&, const Section&) = default;
};

// The timing of an animation: each frame's own duration, where it has one, and the loop
// sections. A frame without a duration is shown for the global speed's interval.
struct Timing {
    // Empty when no frame has a duration; else one entry per frame, 0 for "the global speed".
    std::vector<std::uint32_t> durations;
    // In frame order, none overlapping another.
    std::vector<Section> sections;

    [[nodiscard]] bool empty() const { return durations.empty() && sections.empty(); }
    // Frame n's own duration, 0 when it has none.
    [[nodiscard]] int durationOf(int n) const;
    // The section that holds frame n, or nullptr.
    [[nodiscard]] const Section* sectionAt(int n) const;
    [[nodiscard]] int framesWithDuration() const;
    [[nodiscard]] std::size_t bytesHeld() const;

    friend bool operator==(const Timing&, const Timing&) = default;
};

// Why `timing` cannot be the timing of an animation of `frameCount` frames (a duration or a
// section outside its limits, sections out of order or overlapping); empty when it can.
std::string timingProblem(const Timing& timing, int frameCount);

// Frames first ... last given the duration `ms` (0: back to the global speed).
void setDurations(Timing& timing, int frameCount, int first, int last, int ms);
// Frames first, first + 1, ... given the durations `ms` in turn.
void setDurations(Timing& timing, int frameCount, int first, const std::vector<int>& ms);
// Puts in a section (in frame order) or takes one out; the caller has checked that it fits.
void addSection(Timing& timing, Section section);
void removeSection(Timing& timing, std::size_t index);
// Why `section` cannot join `timing` (outside the frames, repeats out of range, overlapping
// another section except the one at index `except`); empty when it can.
std::string sectionProblem(const Timing& timing, int frameCount, const Section& section,
                           std::size_t except = static_cast<std::size_t>(-1));

// The timing kept in step with the frames as they change. Durations travel with their frames. A
// section keeps its frames: frames put in before it move it back, frames put in within it make it
// longer, and it ends when its last frame is deleted. Moving a frame leaves the sections where
// they are.
void timingInserted(Timing& timing, int at, int count);
void timingErased(Timing& timing, int at);
void timingMoved(Timing& timing, int from, int to);
void timingResized(Timing& timing, int oldCount, int newCount);

// Where playback stands: the frame shown and, within a section, which of its passes this is.
struct PlayPosition {
    int frame = 1;
    int pass = 1;
    friend bool operator==(const PlayPosition&, const PlayPosition&) = default;
};

// The position after `at`: within a section its last frame leads back to its first until the
// section has played `repeats` times, then on to the frame after it; after the last frame,
// frame 1. `wrapped` tells that the animation started over.
struct PlayStep {
    PlayPosition at;
    bool wrapped = false;
};
PlayStep nextPlayPosition(const Timing& timing, int frameCount, PlayPosition at);

// One whole pass of the animation from frame 1, sections repeated: the frames in the order they
// play. Empty when it would be longer than `limit`.
std::vector<int> playOrder(const Timing& timing, int frameCount, std::size_t limit);

}  // namespace glint
