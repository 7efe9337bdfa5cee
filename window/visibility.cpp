/*
 * Decides which command buttons are shown, as bits in a ShownSet that the caller keeps between
 * calls. The caller takes before() of the state ahead of running a command. It then passes that,
 * with the state afterwards, to applyVisibility, which runs every row of kRules whose command
 * matches; a command with no row leaves every bit as it was. dknop and aknop hide and show whole
 * groups when the program enters or leaves the running state. showFrameListButtons recomputes the
 * frame-navigation, Add and Delete image buttons from the current state alone.
 */
#include "window/visibility.h"

#include <algorithm>
#include <initializer_list>

#include "animation/speed.h"

namespace glint {
namespace {

using Cmds = std::initializer_list<Cmd>;

void set(ShownSet& shown, Cmds cmds, bool visible) {
    // Each command's bit sits at cmdIndex of it; other bits are untouched.
    for (Cmd c : cmds) shown.set(cmdIndex(c), visible);
}
void show(ShownSet& shown, Cmds cmds) { set(shown, cmds, true); }
void hide(ShownSet& shown, Cmds cmds) { set(shown, cmds, false); }

// The editing, file and frame-list buttons, hidden while something runs.
constexpr Cmds kEditing = {Cmd::FlipVertically, Cmd::ShiftUp,   Cmd::FlipHorizontally, Cmd::Copy,
                           Cmd::ShiftLeft,      Cmd::Invert,    Cmd::ShiftRight,       Cmd::SetClearAll,
                           Cmd::RotateLeft,     Cmd::ShiftDown, Cmd::RotateRight,      Cmd::Paste,
                           Cmd::Open,           Cmd::New,       Cmd::SaveAs,           Cmd::FirstFrame,
                           Cmd::PreviousFrame,  Cmd::NextFrame, Cmd::LastFrame,        Cmd::AddImage,
                           Cmd::DeleteImage};
// Includes Denser and Sparser, so entering the running state always hides the sparkle's density
// buttons too.
constexpr Cmds kEffects = {Cmd::DigitalClock, Cmd::AnalogClock, Cmd::RandomSparkle, Cmd::Denser,
                           Cmd::Sparser};
// The editing and file buttons without Save as and the frame-list buttons, which aknop sets
// separately.
constexpr Cmds kImageEditing = {Cmd::FlipVertically, Cmd::ShiftUp,   Cmd::FlipHorizontally, Cmd::Copy,
                                Cmd::ShiftLeft,      Cmd::Invert,    Cmd::ShiftRight,       Cmd::SetClearAll,
                                Cmd::RotateLeft,     Cmd::ShiftDown, Cmd::RotateRight,      Cmd::Paste,
                                Cmd::Open,           Cmd::New};

// Dknop: into the running state.
void dknop(ShownSet& shown) {
    // Hides the whole of both groups, frame-list buttons included.
    hide(shown, kEditing);
    hide(shown, kEffects);
}

// Aknop: back to editing; the frame-list buttons follow the current frame and the count.
void aknop(const WindowState& now, ShownSet& shown) {
    // Frame navigation is only shown here, never hidden, so after dknop each button comes back
    // only when its condition below holds.
    show(shown, kImageEditing);
    show(shown, {Cmd::SaveAs, Cmd::DigitalClock, Cmd::AnalogClock, Cmd::RandomSparkle});
    hide(shown, {Cmd::Denser, Cmd::Sparser});
    const int current = now.doc.currentFrame();
    const int count = now.doc.frameCount();
    if (current > 1) show(shown, {Cmd::FirstFrame, Cmd::PreviousFrame});
    if (count > current) show(shown, {Cmd::NextFrame, Cmd::LastFrame});
    shown.set(cmdIndex(Cmd::DeleteImage), count > 1);
    // Add image comes back only below kMaxAddFrames.
    shown.set(cmdIndex(Cmd::AddImage), count < kMaxAddFrames);
}

void stopped(const WindowState& now, ShownSet& shown) {
    aknop(now, shown);
    // Slideshow is shown again only when leaving the running state, not by aknop.
    show(shown, {Cmd::Slideshow, Cmd::RandomSparkle});
}

void firstPrevious(ShownSet& shown, bool visible) {
    set(shown, {Cmd::FirstFrame, Cmd::PreviousFrame}, visible);
}
void nextLast(ShownSet& shown, bool visible) { set(shown, {Cmd::NextFrame, Cmd::LastFrame}, visible); }

using Rule = void (*)(const Before& was, const WindowState& now, ShownSet& shown);

// One row of the rule table: the command it answers to and what it does to the set.
struct VisibilityRule {
    Cmd cmd;
    Rule apply;
};

// The classic rules, one row per command that changes which buttons show.
const VisibilityRule kRules[] = {
    {Cmd::Slowest,
     [](const Before&, const WindowState&, ShownSet& v) {
         hide(v, {Cmd::Slowest, Cmd::Slower});
         show(v, {Cmd::Faster, Cmd::Fastest});
     }},
    {Cmd::Fastest,
     [](const Before&, const WindowState&, ShownSet& v) {
         hide(v, {Cmd::Faster, Cmd::Fastest});
         show(v, {Cmd::Slowest, Cmd::Slower});
     }},
    {Cmd::Slower,
     [](const Before& was, const WindowState&, ShownSet& v) {
         // The new interval is worked out from the one before the command. Reaching kSlowestMs
         // hides the slow buttons, and any interval up to it shows the fast ones again.
         const int t = slowerInterval(was.intervalMs);
         if (t >= kSlowestMs) hide(v, {Cmd::Slowest, Cmd::Slower});
         if (t <= kSlowestMs) show(v, {Cmd::Faster, Cmd::Fastest});
     }},
    {Cmd::Faster,
     [](const Before& was, const WindowState&, ShownSet& v) {
         // Only an interval exactly at kFastestMs hides the fast buttons; any slower one shows the
         // slow ones.
         const int t = fasterInterval(was.intervalMs);
         if (t == kFastestMs) hide(v, {Cmd::Faster, Cmd::Fastest});
         if (t > kFastestMs) show(v, {Cmd::Slowest, Cmd::Slower});
     }},
    {Cmd::FirstFrame,
     [](const Before& was, const WindowState&, ShownSet& v) {
         firstPrevious(v, false);
         if (was.count > 1) nextLast(v, true);
     }},
    {Cmd::PreviousFrame,
     [](const Before& was, const WindowState&, ShownSet& v) {
         // Frames are counted from 1. Example: stepping back from frame 2 lands on 1, so First and
         // Previous are hidden.
         if (was.current - 1 <= 1) firstPrevious(v, false);
         if (was.count > 1) nextLast(v, true);
     }},
    {Cmd::NextFrame,
     [](const Before& was, const WindowState&, ShownSet& v) {
         // Example: count 5, current 4: the step lands on frame 5, the last, so Next and Last are
         // hidden.
         if (was.current + 1 == was.count) nextLast(v, false);
         if (was.current + 1 > 1) firstPrevious(v, true);
     }},
    {Cmd::LastFrame,
     [](const Before&, const WindowState& now, ShownSet& v) {
         nextLast(v, false);
         // Uses the frame reached after the command, so a one-frame animation keeps First and
         // Previous hidden.
         if (now.doc.currentFrame() > 1) firstPrevious(v, true);
     }},
    {Cmd::AddImage,
     [](const Before&, const WindowState& now, ShownSet& v) {
         show(v, {Cmd::DeleteImage});
         nextLast(v, true);
         const int count = now.doc.frameCount();
         // Either limit hides Add image; below them it stays shown.
         if (count == kMaxAddFrames || count == kMaxFrames) hide(v, {Cmd::AddImage});
     }},
    {Cmd::DeleteImage,
     [](const Before& was, const WindowState&, ShownSet& v) {
         // The count after deletion. The current frame is taken as was.current capped at that
         // count, but at least 1. Example: frame 2 of 2 leaves count 1, min(2, 1) = 1, so First
         // and Previous are hidden; frame 3 of 3 leaves frame 2 and keeps them.
         const int count = was.count - 1;
         if (count <= 1) {
             hide(v, {Cmd::DeleteImage});
             nextLast(v, false);
         }
         if (count < kMaxAddFrames) show(v, {Cmd::AddImage});
         if (std::min(was.current, std::max(count, 1)) <= 1) firstPrevious(v, false);
     }},
    {Cmd::Open,
     [](const Before& was, const WindowState& now, ShownSet& v) {
         // An unchanged generation means no new document arrived, so no button changes.
         if (now.doc.generation() == was.generation) return;  // cancelled, or the file was refused
         const int count = now.doc.frameCount();
         // First and Previous are hidden; the other buttons follow the loaded frame count.
         firstPrevious(v, false);
         nextLast(v, count > 1);
         v.set(cmdIndex(Cmd::DeleteImage), count > 1);
         v.set(cmdIndex(Cmd::AddImage), count < kMaxAddFrames);
     }},
    {Cmd::New,
     [](const Before&, const WindowState&, ShownSet& v) {
         hide(v, {Cmd::DeleteImage});
         show(v, {Cmd::AddImage});
         firstPrevious(v, false);
         nextLast(v, false);
     }},
    {Cmd::StartStop,
     [](const Before& was, const WindowState& now, ShownSet& v) {
         // The same command stops when something ran before it, and starts otherwise.
         if (was.running) {
             stopped(now, v);
         } else {
             dknop(v);
             hide(v, {Cmd::Slideshow});
         }
     }},
    {Cmd::Slideshow,
     [](const Before&, const WindowState& now, ShownSet& v) {
         // Nothing running after the command means nothing started, so the buttons stay as they
         // were.
         if (now.run.animationOn == 0) return;  // cancelled, or the playlist was refused
         hide(v, {Cmd::Slideshow});
         dknop(v);
     }},
    {Cmd::DigitalClock,
     [](const Before&, const WindowState&, ShownSet& v) {
         // Sparkle and Slideshow go besides the groups dknop hides.
         hide(v, {Cmd::RandomSparkle, Cmd::Slideshow});
         dknop(v);
     }},
    {Cmd::AnalogClock,
     [](const Before&, const WindowState&, ShownSet& v) {
         hide(v, {Cmd::RandomSparkle, Cmd::Slideshow});
         dknop(v);
     }},
    {Cmd::ShowText,
     [](const Before&, const WindowState& now, ShownSet& v) {
         if (now.run.animationOn == 0) return;  // the text was refused
         hide(v, {Cmd::RandomSparkle, Cmd::Slideshow});
         dknop(v);
     }},
    {Cmd::RandomSparkle,
     [](const Before&, const WindowState&, ShownSet& v) {
         // dknop hides Denser and Sparser through kEffects; they must be shown again after it, so
         // this order matters.
         dknop(v);
         show(v, {Cmd::Denser, Cmd::Sparser});
         hide(v, {Cmd::Slideshow});
     }},
    // The commands beyond the classic buttons set all six frame-list buttons afresh.
    {Cmd::Undo, [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::Redo, [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::Import, [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::InsertBlankFrame,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::DuplicateFrame,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::DeleteThisFrame,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::MoveFrameEarlier,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::MoveFrameLater,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::ScrollingText,
     [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
    {Cmd::Generate, [](const Before&, const WindowState& now, ShownSet& v) { showFrameListButtons(now, v); }},
};

}  // namespace

// Takes the values the rules compare against; the caller must call this before the command changes
// the state.
Before before(const WindowState& s) {
    return {s.doc.currentFrame(), s.doc.frameCount(), s.run.tickIntervalMs, s.run.animationOn != 0,
            s.doc.generation()};
}

void applyVisibility(Cmd cmd, const Before& was, const WindowState& now, ShownSet& shown) {
    // Every matching row runs, in table order.
    for (const VisibilityRule& rule : kRules)
        if (rule.cmd == cmd) rule.apply(was, now, shown);
}

// Only a change from running to stopped during the tick moves any button.
void applyTickVisibility(const Before& was, const WindowState& now, ShownSet& shown) {
    // A slideshow whose files can no longer be loaded stops in a tick.
    if (was.running && now.run.animationOn == 0) stopped(now, shown);
}

void showFrameListButtons(const WindowState& now, ShownSet& shown) {
    const int current = now.doc.currentFrame();
    const int count = now.doc.frameCount();
    // Example: frame 1 of 1 hides First, Previous, Next, Last and Delete image, and shows Add
    // image if 1 is below kMaxAddFrames.
    firstPrevious(shown, current > 1);
    nextLast(shown, count > current);
    shown.set(cmdIndex(Cmd::AddImage), count < kMaxAddFrames);
    shown.set(cmdIndex(Cmd::DeleteImage), count > 1);
}

// Every other button keeps the shown state the set was created with.
void applyStartVisibility(ShownSet& shown) { hide(shown, {Cmd::Denser, Cmd::Sparser}); }

}  // namespace glint
