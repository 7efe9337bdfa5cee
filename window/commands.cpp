/*
 * Defines the single command registry: one CommandDef per Cmd, holding its name, menu label, keys,
 * menu placement, flags and the function pointers for running, enabling and checking it. Small
 * templates adapt handlers of other subsystems to the one `void(Form1&)` shape that run expects.
 * on<H> hands a handler the shared Context, and frameEdit and the dialog commands route their
 * change through Form1::edit with the command's id. index() lazily builds a table from each Cmd to
 * its entry, which command() reads. commandNamed scans the entries by stable name.
 */
#include "window/commands.h"

#include <array>
#include <stdexcept>
#include <string>

#include "animation/animation.h"
#include "animation/frame_commands.h"
#include "core/history.h"
#include "editing/editing.h"
#include "effects/effects.h"
#include "window/form1.h"
#include "window/views.h"

namespace glint {

// The commands that act on Form1 itself rather than on the state every handler shares.
struct FormCommands {
    // Static members give the registry plain function pointers to operations that belong to Form1
    // itself.
    static void lptOnOff(Form1& f) { f.lptOnOff(); }
    static void matrixOnOff(Form1& f) { f.matrixOnOff(); }
    static void about(Form1& f) { f.about(); }
};

namespace {

// A handler of a subsystem, given the parts of the window that handlers share.
template <void (*H)(Context&)>
void on(Form1& f) {
    // Wraps a Context handler so it fits CommandDef::run. H is a template argument, so each
    // handler yields its own function.
    H(f.context());
}

// A frame command: one edit of the document, named by its command.
template <Cmd C, bool (*H)(Context&)>
void frameEdit(Form1& f) {
    // f.edit is given the handler and the command's id, so the change goes through Form1's edit
    // path under that command.
    f.edit(H, C);
}

// Frames from a dialog, inserted after the current frame as one edit.
template <Cmd C>
void insertFromDialog(Form1& f) {
    // The check comes before the dialog, so no dialog opens when the document cannot be edited.
    if (!f.canEdit()) return;
    // The template argument picks the dialog: ScrollingText opens the scrolling-text dialog and
    // any other C opens the generator. An empty result, for example a cancelled dialog, changes
    // nothing.
    const auto frames = C == Cmd::ScrollingText ? f.views().scrollingText() : f.views().generateFrames();
    if (!frames) return;
    f.edit([&frames](Context& ctx) { return insertFramesAfter(ctx, *frames); }, C);
}

// Frame ▸ Frame duration… and Frame ▸ Loop sections…: the dialog's choice as one edit.
void frameDuration(Form1& f) {
    if (!f.canEdit()) return;
    // The dialog gets the document and the current tick interval. Its choice carries a frame range
    // (first, last) and a duration in ms.
    const auto choice = f.views().frameDuration(f.state().doc, f.state().run.tickIntervalMs);
    if (!choice) return;
    f.edit(
        [&choice](Context& ctx) { return setFrameDurations(ctx, choice->first, choice->last, choice->ms); },
        Cmd::FrameDuration);
}

void loopSections(Form1& f) {
    if (!f.canEdit()) return;
    // Not const, so the sections can be moved into setLoopSections instead of copied.
    auto sections = f.views().loopSections(f.state().doc);
    if (!sections) return;
    f.edit([&sections](Context& ctx) { return setLoopSections(ctx, std::move(*sections)); },
           Cmd::LoopSections);
}

// Makes one command enabled exactly when another is available. Save follows SaveAs, Import follows
// New and Export follows SaveAs, so they share that command's edition and running rules.
template <Cmd C>
bool availableIf(const Form1& f) {
    return f.available(C);
}

// Shared enable test of the frame commands that need no further condition.
bool editable(const Form1& f) { return f.canEdit(); }

// Sets the onion-skin frame count directly. Because this is a radio item, choosing a depth also
// turns the skin on.
template <int Frames>
void onion(Form1& f) {
    f.views().setOnionFrames(Frames);
}
template <int Frames>
bool onionAt(const Form1& f) {
    // Compares the depth, not the shown frame count, so the chosen radio item stays checked while
    // the onion skin itself is off. The OnionSkin toggle turns it back on at that depth.
    return f.views().onionDepth() == Frames;
}

// Shorthand flag sets: image edits change the document and need playback stopped; kOwn commands
// run beside the window's events; display effects need a stop and the full edition.
constexpr unsigned kImage = kEditsDocument | kNeedsStopped;
constexpr unsigned kOwn = kOutsideEvents;
constexpr unsigned kEffect = kNeedsStopped | kFullOnly;

using M = Menu;

// clang-format off
const std::array kRegistry = {
    // File
    CommandDef{Cmd::New, "new", "&New", "Ctrl+N", M::File, 0, {}, kNeedsStopped | kReplacesDocument, on<newFile>},
    CommandDef{Cmd::Open, "open", "&Open…", "Ctrl+O", M::File, 0, {}, kNeedsStopped | kReplacesDocument, on<loadFile>},
    CommandDef{Cmd::OpenRecent, "open-recent", "Open &Recent", "", M::File, 0, {}, kOwn, nullptr,
               [](const Form1& f) { return f.available(Cmd::Open) || f.available(Cmd::Slideshow); }},
    CommandDef{Cmd::Save, "save", "&Save", "Ctrl+S", M::File, 1, {}, kOwn, [](Form1& f) { f.save(); },
               availableIf<Cmd::SaveAs>},
    CommandDef{Cmd::SaveAs, "save-as", "Save &As…", "Ctrl+Shift+S", M::File, 1, {}, kNeedsStopped, on<saveFile>},
    // A new animation from a picture replaces the open one, as New does.
    CommandDef{Cmd::Import, "import", "&Import…", "Ctrl+I", M::File, 2, {}, kOwn,
               [](Form1& f) { f.views().importPicture(); }, availableIf<Cmd::New>},
    // What the grid shows while something runs is not the animation: export it stopped.
    CommandDef{Cmd::Export, "export", "&Export…", "Ctrl+Shift+E", M::File, 2, {}, kOwn,
               [](Form1& f) { f.views().exportFrames(); }, availableIf<Cmd::SaveAs>},
    CommandDef{Cmd::Quit, "quit", "&Quit", "Ctrl+Q", M::File, 3, {}, kOwn, [](Form1& f) { f.views().quit(); }},
    // Edit
    CommandDef{Cmd::Undo, "undo", "&Undo", "Ctrl+Z", M::Edit, 0, {}, kOwn, [](Form1& f) { f.undo(); },
               [](const Form1& f) { return f.canUndo(); }},
    CommandDef{Cmd::Redo, "redo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", M::Edit, 0, {}, kOwn, [](Form1& f) { f.redo(); },
               [](const Form1& f) { return f.canRedo(); }},
    CommandDef{Cmd::Copy, "copy", "&Copy", "Ctrl+C", M::Edit, 1, {}, kNeedsStopped, on<copyImage>},
    CommandDef{Cmd::Paste, "paste", "&Paste", "Ctrl+V", M::Edit, 1, {}, kImage, on<pasteImage>},
    CommandDef{Cmd::SetClearAll, "set-clear-all", "&Set all / Clear all", "F", M::Edit, 2, {}, kImage, on<fillImage>},
    CommandDef{Cmd::Invert, "invert", "&Invert", "I", M::Edit, 2, {}, kImage, on<invertImage>},
    CommandDef{Cmd::FlipVertically, "flip-vertically", "Flip &vertically", "V", M::Edit, 2, {}, kImage,
               on<verticalFlip>},
    CommandDef{Cmd::FlipHorizontally, "flip-horizontally", "Flip &horizontally", "H", M::Edit, 2, {}, kImage,
               on<horizontalFlip>},
    CommandDef{Cmd::ShiftUp, "shift-up", "Shift &up", "Ctrl+Up", M::Edit, 3, {}, kImage, on<shiftUp>},
    CommandDef{Cmd::ShiftDown, "shift-down", "Shift &down", "Ctrl+Down", M::Edit, 3, {}, kImage, on<shiftDown>},
    CommandDef{Cmd::ShiftLeft, "shift-left", "Shift &left", "Ctrl+Left", M::Edit, 3, {}, kImage, on<shiftLeft>},
    CommandDef{Cmd::ShiftRight, "shift-right", "Shift &right", "Ctrl+Right", M::Edit, 3, {}, kImage, on<shiftRight>},
    CommandDef{Cmd::RotateLeft, "rotate-left", "Rotate le&ft", "Shift+R", M::Edit, 4, {}, kImage, on<rotateLeft>},
    CommandDef{Cmd::RotateRight, "rotate-right", "Ro&tate right", "R", M::Edit, 4, {}, kImage, on<rotateRight>},
    CommandDef{Cmd::PaintByDragging, "paint-by-dragging", "&Paint by dragging", "Ctrl+B", M::Edit, 5, {}, kOwn,
               [](Form1& f) { f.setPaintByDragging(!f.paintByDragging()); }, nullptr,
               [](const Form1& f) { return f.paintByDragging(); }},
    // Frame
    CommandDef{Cmd::FirstFrame, "first-frame", "&First image", "Home", M::Frame, 0, {}, kNeedsStopped, on<firstImage>},
    CommandDef{Cmd::PreviousFrame, "previous-frame", "&Previous image", "PgUp", M::Frame, 0, {}, kNeedsStopped,
               on<previousImage>},
    CommandDef{Cmd::NextFrame, "next-frame", "&Next image", "PgDown", M::Frame, 0, {}, kNeedsStopped, on<nextImage>},
    CommandDef{Cmd::LastFrame, "last-frame", "&Last image", "End", M::Frame, 0, {}, kNeedsStopped, on<lastImage>},
    CommandDef{Cmd::AddImage, "add-image", "&Add image", "Ins", M::Frame, 1, {}, kImage, on<addImage>},
    CommandDef{Cmd::DeleteImage, "delete-image", "&Delete image", "Del", M::Frame, 1, {}, kImage, on<deleteImage>},
    CommandDef{Cmd::InsertBlankFrame, "insert-blank-frame", "&Insert blank frame after", "Alt+N", M::Frame, 2, {},
               kOwn | kEditsDocument, frameEdit<Cmd::InsertBlankFrame, insertBlankFrameAfter>, editable},
    CommandDef{Cmd::DuplicateFrame, "duplicate-frame", "&Duplicate frame", "Alt+D", M::Frame, 2, {},
               kOwn | kEditsDocument, frameEdit<Cmd::DuplicateFrame, duplicateFrame>, editable},
    CommandDef{Cmd::DeleteThisFrame, "delete-this-frame", "Delete &this frame", "Alt+Del", M::Frame, 2, {},
               kOwn | kEditsDocument, frameEdit<Cmd::DeleteThisFrame, deleteThisFrame>,
               [](const Form1& f) { return f.canEdit() && f.state().doc.frameCount() > 1; }},
    CommandDef{Cmd::MoveFrameEarlier, "move-frame-earlier", "Move frame &earlier", "Alt+PgUp", M::Frame, 2, {},
               kOwn | kEditsDocument, frameEdit<Cmd::MoveFrameEarlier, moveFrameEarlier>,
               [](const Form1& f) { return f.canEdit() && f.state().doc.currentFrame() > 1; }},
    CommandDef{Cmd::MoveFrameLater, "move-frame-later", "Move frame &later", "Alt+PgDown", M::Frame, 2, {},
               kOwn | kEditsDocument, frameEdit<Cmd::MoveFrameLater, moveFrameLater>,
               [](const Form1& f) {
                   // Frames are compared as numbered from 1. With three frames and current frame
                   // 3, Move later is disabled; with current frame 1, Move earlier is.
                   return f.canEdit() && f.state().doc.currentFrame() < f.state().doc.frameCount();
               }},
    CommandDef{Cmd::ScrollingText, "scrolling-text", "&Scrolling text…", "Ctrl+T", M::Frame, 3, {},
               kOwn | kEditsDocument, insertFromDialog<Cmd::ScrollingText>, editable},
    CommandDef{Cmd::Generate, "generate", "&Generate…", "Ctrl+G", M::Frame, 3, {}, kOwn | kEditsDocument,
               insertFromDialog<Cmd::Generate>, editable},
    CommandDef{Cmd::FrameDuration, "frame-duration", "Frame d&uration…", "Ctrl+D", M::Frame, 4, {},
               kOwn | kEditsDocument, frameDuration, editable},
    CommandDef{Cmd::LoopSections, "loop-sections", "Loop se&ctions…", "Ctrl+Shift+L", M::Frame, 4, {},
               kOwn | kEditsDocument, loopSections, editable},
    // Play
    CommandDef{Cmd::StartStop, "start-stop", "&Start / Stop", "Space", M::Play, 0, {}, 0, on<startStop>},
    CommandDef{Cmd::Faster, "faster", "Faster", "+", M::Play, 1, {}, 0, on<enlargeSpeed>},
    CommandDef{Cmd::Slower, "slower", "Slower", "-", M::Play, 1, {}, 0, on<reduceSpeed>},
    CommandDef{Cmd::Fastest, "fastest", "Fastest", "Ctrl++", M::Play, 1, {}, 0, on<maxSpeed>},
    CommandDef{Cmd::Slowest, "slowest", "Slowest", "Ctrl+-", M::Play, 1, {}, 0, on<minSpeed>},
    CommandDef{Cmd::Slideshow, "slideshow", "Sl&ideshow…", "Ctrl+Shift+O", M::Play, 2, {},
               kNeedsStopped | kReplacesDocument, on<slideshow>},
    CommandDef{Cmd::PlaylistEditor, "playlist-editor", "&Edit playlist…", "Ctrl+E", M::Play, 2, {}, kOwn,
               [](Form1& f) { f.views().playlistEditor(); }},
    // Live text runs like an effect: Stop ends it and gives the frame back.
    CommandDef{Cmd::ShowText, "show-text", "Show &text…", "Ctrl+Shift+T", M::Play, 2, {}, kOwn | kNeedsStopped,
               [](Form1& f) {
                   // Live text starts only when the dialog returns options. A cancelled dialog
                   // leaves everything as it was.
                   if (const auto options = f.views().showText()) f.showText(*options);
               }},
    CommandDef{Cmd::LptToggle, "lpt", "&LPT on / LPT off", "Ctrl+L", M::Play, 3, {}, 0, FormCommands::lptOnOff},
    CommandDef{Cmd::MatrixToggle, "matrix", "&Matrix off / Matrix on", "Ctrl+M", M::Play, 3, {}, 0,
               FormCommands::matrixOnOff},
    // Effects
    CommandDef{Cmd::DigitalClock, "digital-clock", "&Digital clock", "F5", M::Effects, 0, {}, kEffect,
               on<digitalStart>},
    CommandDef{Cmd::AnalogClock, "analog-clock", "&Analog clock", "F6", M::Effects, 0, {}, kEffect, on<analogStart>},
    CommandDef{Cmd::RandomSparkle, "random-sparkle", "&Random sparkle", "F7", M::Effects, 0, {}, kEffect,
               on<randomStart>},
    CommandDef{Cmd::Denser, "denser", "D&enser", "F8", M::Effects, 1, {}, kFullOnly, on<randomDenser>},
    CommandDef{Cmd::Sparser, "sparser", "S&parser", "Shift+F8", M::Effects, 1, {}, kFullOnly, on<randomSparser>},
    // View
    CommandDef{Cmd::VirtualMatrix, "virtual-matrix", "&Virtual matrix", "F9", M::View, 0, {}, kOwn,
               [](Form1& f) { f.views().showVirtualMatrix(!f.views().virtualMatrixShown()); },
               [](const Form1& f) { return f.views().hasVirtualMatrix(); },
               [](const Form1& f) { return f.views().virtualMatrixShown(); }},
    CommandDef{Cmd::Output, "output", "&Output…", "F12", M::View, 0, {}, kOwn,
               [](Form1& f) { f.views().outputSettings(); }},
    CommandDef{Cmd::OnionSkin, "onion-skin", "&Show earlier frames", "F3", M::View, 1, "&Onion skin", kOwn,
               [](Form1& f) { f.views().setOnionFrames(f.views().onionFrames() > 0 ? 0 : f.views().onionDepth()); },
               nullptr, [](const Form1& f) { return f.views().onionFrames() > 0; }},
    CommandDef{Cmd::OnionOneBack, "onion-1", "&1 frame back", "", M::View, 2, "&Onion skin", kOwn | kRadio,
               onion<1>, nullptr, onionAt<1>},
    CommandDef{Cmd::OnionTwoBack, "onion-2", "&2 frames back", "", M::View, 2, "&Onion skin", kOwn | kRadio,
               onion<2>, nullptr, onionAt<2>},
    CommandDef{Cmd::OnionThreeBack, "onion-3", "&3 frames back", "", M::View, 2, "&Onion skin", kOwn | kRadio,
               onion<3>, nullptr, onionAt<3>},
    // Help
    CommandDef{Cmd::UserGuide, "user-guide", "&User guide", "F1", M::Help, 0, {}, kOwn,
               [](Form1& f) { f.views().userGuide(); }},
    CommandDef{Cmd::Shortcuts, "shortcuts", "&Keyboard shortcuts", "Ctrl+F1", M::Help, 0, {}, kOwn,
               [](Form1& f) { f.views().shortcuts(); }},
    // The about box changes nothing, so playback and effects tick on while it is open.
    CommandDef{Cmd::About, "about", "&About", "", M::Help, 1, {}, kOwn, FormCommands::about},
};
// clang-format on

static_assert(kRegistry.size() == kCmdCount, "every command is in the registry once");

// Built on the first call and kept in a function-local static. Together with the static_assert on
// the size, the duplicate check below makes every slot filled: kCmdCount entries with no shared id
// leave no slot null.
const std::array<const CommandDef*, kCmdCount>& index() {
    static const std::array<const CommandDef*, kCmdCount> byId = [] {
        std::array<const CommandDef*, kCmdCount> a{};
        for (const CommandDef& def : kRegistry) {
            // at() also throws if an id lies outside the table, so a broken registry fails on
            // first use instead of leaving a dangling slot.
            if (a.at(cmdIndex(def.id)) != nullptr) throw std::logic_error("a command listed twice");
            a.at(cmdIndex(def.id)) = &def;
        }
        return a;
    }();
    return byId;
}

}  // namespace

// The undo step's name comes from the menu label through undoLabelOf, so renaming a menu item also
// renames its undo step.
std::string CommandDef::plainLabel() const { return undoLabelOf(label); }

// The span refers to the static array, so it stays valid for the whole run.
std::span<const CommandDef> commandRegistry() { return kRegistry; }

// at() rejects an out-of-range id. The entry it returns is never null once index() has been built
// without throwing.
const CommandDef& command(Cmd id) { return *index().at(cmdIndex(id)); }

// Linear scan returning the first entry whose name matches. Nothing here checks that names are
// unique.
std::optional<Cmd> commandNamed(std::string_view name) {
    for (const CommandDef& def : kRegistry)
        if (def.name == name) return def.id;
    return std::nullopt;
}

}  // namespace glint
