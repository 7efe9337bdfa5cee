/*
 * Keeps an animation's timing consistent and answers questions about it. The timing holds
 * per-frame durations and loop sections. A duration list is kept only when some frame has a
 * non-zero duration; then it has one entry per frame. Sections are kept in frame order.
 * timingProblem and sectionProblem report the first rule a timing breaks as a message.
 * setDurations and addSection edit it. The timingInserted, timingErased, timingMoved and
 * timingResized functions renumber durations and sections after the frames change.
 * nextPlayPosition steps through frames and section passes, and playOrder unrolls that into a list
 * up to a limit.
 */
#include "core/timing.h"

#include <algorithm>
#include <stdexcept>

namespace glint {
namespace {

// A timing in which no frame has a duration keeps none at all, so that an untimed animation
// costs nothing and compares equal to a new one.
void dropEmptyDurations(Timing& t) {
    // all_of is true on an empty list, so an empty list stays empty.
    if (std::all_of(t.durations.begin(), t.durations.end(), [](std::uint32_t d) { return d == 0; }))
        t.durations.clear();
}

std::string range(const Section& s) { return std::to_string(s.first) + "-" + std::to_string(s.last); }

}  // namespace

// n counts from 1. Without durations, or past their end, the result is 0, which leaves the frame
// on the global speed.
int Timing::durationOf(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > durations.size()) return 0;
    return static_cast<int>(durations[static_cast<std::size_t>(n - 1)]);
}

// Returns the first section containing frame n, or null. In a valid timing sections do not
// overlap, so at most one matches.
const Section* Timing::sectionAt(int n) const {
    for (const Section& s : sections)
        if (s.first <= n && n <= s.last) return &s;
    return nullptr;
}

int Timing::framesWithDuration() const {
    return static_cast<int>(std::count_if(durations.begin(), durations.end(), [](auto d) { return d != 0; }));
}

// Counts capacities, not sizes. A name with capacity over 15 counts as a separate buffer of
// capacity plus one byte; a shorter one counts as held inside its Section.
std::size_t Timing::bytesHeld() const {
    std::size_t total = durations.capacity() * sizeof(std::uint32_t) + sections.capacity() * sizeof(Section);
    for (const Section& s : sections) total += s.name.capacity() > 15 ? s.name.capacity() + 1 : 0;
    return total;
}

// Sections are closed ranges. 1-2 and 2-3 overlap because 1 <= 3 and 2 <= 2. The entry at index
// except is skipped in the overlap test.
std::string sectionProblem(const Timing& timing, int frameCount, const Section& s, std::size_t except) {
    if (s.first < 1 || s.last < s.first || s.last > frameCount)
        return "the section " + range(s) + " does not lie within frames 1-" + std::to_string(frameCount);
    if (s.repeats < 1 || s.repeats > kMaxRepeats)
        return "a section plays 1 to " + std::to_string(kMaxRepeats) + " times, not " +
               std::to_string(s.repeats);
    if (s.name.find_first_of("\r\n") != std::string::npos) return "a section's name is one line";
    for (std::size_t i = 0; i < timing.sections.size(); ++i) {
        const Section& other = timing.sections[i];
        if (i != except && s.first <= other.last && other.first <= s.last)
            return "the section " + range(s) + " overlaps the section " + range(other);
    }
    return {};
}

std::string timingProblem(const Timing& timing, int frameCount) {
    if (!timing.durations.empty() && timing.durations.size() != static_cast<std::size_t>(frameCount))
        return "there are durations for " + std::to_string(timing.durations.size()) + " frames, not " +
               std::to_string(frameCount);
    for (std::size_t i = 0; i < timing.durations.size(); ++i) {
        const std::uint32_t d = timing.durations[i];
        if (d != 0 && (d < kMinDurationMs || d > kMaxDurationMs))
            return "frame " + std::to_string(i + 1) + " has a duration outside " +
                   std::to_string(kMinDurationMs) + "-" + std::to_string(kMaxDurationMs) + " ms";
    }
    // before holds only the sections already checked. Each section is compared with earlier ones
    // only, so the message names the later section first ("2-3 overlaps 1-2"). Non-overlapping
    // sections out of order reach the order check at 774.
    Timing before;
    for (const Section& s : timing.sections) {
        if (std::string problem = sectionProblem(before, frameCount, s); !problem.empty()) return problem;
        if (!before.sections.empty() && s.first < before.sections.back().first)
            return "the sections are not in frame order";
        before.sections.push_back(s);
    }
    return {};
}

// ms of 0 puts frames back on the global speed. Every bound is checked before anything is written,
// so a throw leaves the timing unchanged. With 4 frames and none timed, frames 2-3 at 500 give {0,
// 500, 500, 0}.
void setDurations(Timing& timing, int frameCount, int first, int last, int ms) {
    if (first < 1 || last < first || last > frameCount ||
        (ms != 0 && (ms < kMinDurationMs || ms > kMaxDurationMs)))
        throw std::out_of_range("durations " + std::to_string(first) + "-" + std::to_string(last));
    if (timing.durations.empty()) timing.durations.assign(static_cast<std::size_t>(frameCount), 0);
    std::fill(timing.durations.begin() + (first - 1), timing.durations.begin() + last,
              static_cast<std::uint32_t>(ms));
    dropEmptyDurations(timing);
}

// An empty list changes nothing, even when first is out of range. All values are checked before
// the copy.
void setDurations(Timing& timing, int frameCount, int first, const std::vector<int>& ms) {
    const int last = first + static_cast<int>(ms.size()) - 1;
    if (ms.empty()) return;
    if (first < 1 || last > frameCount) throw std::out_of_range("durations from " + std::to_string(first));
    for (int d : ms)
        if (d != 0 && (d < kMinDurationMs || d > kMaxDurationMs))
            throw std::out_of_range("a duration of " + std::to_string(d));
    if (timing.durations.empty()) timing.durations.assign(static_cast<std::size_t>(frameCount), 0);
    std::copy(ms.begin(), ms.end(), timing.durations.begin() + (first - 1));
    dropEmptyDurations(timing);
}

// Inserts before the first section starting later, keeping frame order; the section itself is not
// checked here.
void addSection(Timing& timing, Section section) {
    const auto at = std::find_if(timing.sections.begin(), timing.sections.end(),
                                 [&](const Section& s) { return s.first > section.first; });
    timing.sections.insert(at, std::move(section));
}

void removeSection(Timing& timing, std::size_t index) {
    timing.sections.erase(timing.sections.begin() + static_cast<std::ptrdiff_t>(index));
}

// at is the 1-based place of the first new frame. New frames get duration 0. A section starting at
// or after at moves by count, and one with first < at <= last grows. Inserting at last + 1 leaves
// the section as it is.
void timingInserted(Timing& timing, int at, int count) {
    if (!timing.durations.empty())
        timing.durations.insert(timing.durations.begin() + (at - 1), static_cast<std::size_t>(count), 0);
    for (Section& s : timing.sections) {
        if (at <= s.first)
            s.first += count, s.last += count;
        else if (at <= s.last)
            s.last += count;
    }
}

// Sections after the frame move down, and one containing it shrinks. A one-frame section whose
// frame goes ends with last < first and is removed.
void timingErased(Timing& timing, int at) {
    if (!timing.durations.empty()) timing.durations.erase(timing.durations.begin() + (at - 1));
    dropEmptyDurations(timing);
    for (Section& s : timing.sections) {
        if (at < s.first) --s.first;
        if (at <= s.last) --s.last;
    }
    std::erase_if(timing.sections, [](const Section& s) { return s.last < s.first; });
}

// Only the durations move with the frame; sections keep their numbers. For from < to the range
// rotates left by one, so move(1, 3) on {100, 0, 300} gives {0, 300, 100}. For from > to it
// rotates right by one.
void timingMoved(Timing& timing, int from, int to) {
    if (timing.durations.empty() || from == to) return;
    const auto a = timing.durations.begin() + (std::min(from, to) - 1);
    const auto b = timing.durations.begin() + std::max(from, to);
    if (from < to)
        std::rotate(a, a + 1, b);
    else
        std::rotate(a, b - 1, b);
}

// Shrinking erases from the last frame down, so each erase sees numbering that is still valid.
void timingResized(Timing& timing, int oldCount, int newCount) {
    if (newCount > oldCount) return timingInserted(timing, oldCount + 1, newCount - oldCount);
    for (int n = oldCount; n > newCount; --n) timingErased(timing, n);
}

// The repeat check comes before the end check, so a section ending on the last frame still plays
// all its passes. For section 2-3 with 3 repeats, {3, 1} goes to {2, 2} and {3, 3} goes to {4, 1}.
// The pass is carried only while staying inside the section.
PlayStep nextPlayPosition(const Timing& timing, int frameCount, PlayPosition at) {
    const Section* here = timing.sectionAt(at.frame);
    if (here != nullptr && at.frame == here->last && at.pass < here->repeats)
        return {{here->first, at.pass + 1}, false};
    if (at.frame >= frameCount) return {{1, 1}, true};
    return {{at.frame + 1, here != nullptr && at.frame < here->last ? at.pass : 1}, false};
}

// Walks from frame 1, pass 1 until the step that wraps. Reaching limit entries first returns an
// empty list rather than a cut one.
std::vector<int> playOrder(const Timing& timing, int frameCount, std::size_t limit) {
    std::vector<int> order;
    PlayPosition at{1, 1};
    for (;;) {
        if (order.size() == limit) return {};
        order.push_back(at.frame);
        const PlayStep step = nextPlayPosition(timing, frameCount, at);
        if (step.wrapped) return order;
        at = step.at;
    }
}

}  // namespace glint
