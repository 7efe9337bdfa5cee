#pragma once

#include <vector>

#include "core/context.h"

namespace glint {

// Frame commands at the current frame, on the document (each edit is recorded in its open undo
// step). Each one leaves the frame it names current (the new, the copied or the moved frame;
// after a delete, the frame that took the deleted one's place) and shows its counter.
//
// Each returns false, and changes nothing, when it cannot act: a new frame beyond the document's
// limit of kMaxFrames, with a message saying so (Add image's own limit of 50 does not hold here),
// deleting the only frame, moving the first frame earlier or the last one later.
bool insertBlankFrameAfter(Context& ctx);
bool duplicateFrame(Context& ctx);
bool deleteThisFrame(Context& ctx);
bool moveFrameEarlier(Context& ctx);
bool moveFrameLater(Context& ctx);

// The classic buttons' variants of insert and erase, at the end of the animation rather than at
// the current frame, which stays current (within the count). Add image puts a blank frame at the
// end; it stops at 50 frames, and a loaded longer animation grows by one up to kMaxFrames; neither
// limit says anything. Delete image takes the last frame off, whichever frame is shown, and does
// nothing to the only frame.
void addImage(Context& ctx);
void deleteImage(Context& ctx);

// Puts `frames` after the current frame; the first of them becomes current. Refused with a
// message when the animation would pass kMaxFrames; an empty list changes nothing. With
// `durationsMs` (one per frame, 0 for none), the new frames take them as their own durations.
bool insertFramesAfter(Context& ctx, const std::vector<FrameBytes>& frames,
                       const std::vector<int>& durationsMs = {});

// Frames first ... last shown for `ms` each (0: back to the global speed). A range outside the
// frames or a duration outside kMinDurationMs ... kMaxDurationMs is refused with a message.
bool setFrameDurations(Context& ctx, int first, int last, int ms);
// The loop sections replaced by `sections`; refused with a message when they do not fit the
// frames (core/timing.h, timingProblem). False when nothing changed.
bool setLoopSections(Context& ctx, std::vector<Section> sections);

}  // namespace glint
