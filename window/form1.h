#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/context.h"
#include "core/controls.h"
#include "core/history.h"
#include "core/state.h"
#include "editing/stroke.h"
#include "port/frame_feed.h"
#include "port/link.h"
#include "port/scanner.h"
#include "window/commands.h"
#include "window/recovery.h"
#include "window/views.h"
#include "window/visibility.h"

namespace glint {

// The maker's web address, shown by the about box.
inline constexpr const char* kAboutText = "https://glintboard.org";

// The window model: owns all window-level state and runs every command of the registry
// (window/commands.h) with its gating, its visibility rules and its undo step. It knows nothing of
// widgets; the view forwards events to it and re-applies the classic face after each one.
class Form1 {
public:
    Form1(Edition edition, PortLink& link, Scanner* scanner, Dialogs& dialogs, Clock& clock,
          RandomSource& random);

    // The start-up sequence: start values, the pulse train and Nulreg on the port, the grid.
    // (A second running copy is refused by the program before this runs.)
    void load();
    // Shut-down: scanning stops at once, Nulreg, and nothing is written to the port after it.
    // Unsaved work stays in the recovery copy unless the window was closed through confirmClose.
    void unload();
    // The window is about to close: with unsaved changes the user chooses Save, Discard or Cancel.
    // False when the window stays open (Cancel, or a Save that wrote nothing).
    bool confirmClose();

    // Runs a command as its button, menu item or key would: only when it is available now. A
    // command that replaces the animation asks about unsaved changes first.
    void execute(Cmd id);
    // A click on a button of the classic face: its command. A control that is no button does
    // nothing.
    void click(Ctl button);
    void tick(RunTimer timer);
    void timerTick(Ctl timer);
    // This edition has the command (the display effects are the full edition's only).
    [[nodiscard]] bool hasCommand(Cmd id) const;
    // The command would run now: this edition has it, its button (where it has one) is shown, its
    // own condition holds, and no handler waits in a modal dialog.
    [[nodiscard]] bool available(Cmd id) const;
    // A checkable command is checked now.
    [[nodiscard]] bool checked(Cmd id) const;
    // The name the unsaved-changes question gives a command: its button's tool tip ("Load file"),
    // else its label.
    [[nodiscard]] std::string questionName(Cmd id) const;
    // A file named from outside the window (command line, drop, recent files): a playlist (.pat)
    // starts its slideshow as the Slideshow button would, anything else is loaded as Load file
    // would, unsaved changes asked about first. Only when that button is available; false when it
    // is not.
    bool openPath(const std::string& path);
    // Save: to the animation's own file without asking when it has one, else as the Save button
    // does. Only when the Save button is available.
    void save();
    // Pointer position over the grid in layout units (15 per pixel) from Image3's top-left corner.
    // `buttonHeld`: a move without a button ends a stroke whose release was never seen.
    void gridMouseMove(float x, float y, bool buttonHeld = true);
    void gridMouseUp();
    // The button press and release with their positions. By default a press does nothing and a
    // release is gridMouseUp. With paint by dragging on, a press starts a stroke, moves extend it
    // and the release ends it wherever it happens (editing/stroke.h).
    void gridMousePress(float x, float y, bool rightButton);
    void gridMouseRelease(float x, float y);
    void setPaintByDragging(bool on);
    [[nodiscard]] bool paintByDragging() const { return paintByDragging_; }

    // An edit beyond the window's buttons (a frame command, generated frames) on behalf of `cmd`:
    // one event and one undo step, and only in the editing state. True when it ran and acted.
    bool edit(const std::function<bool(Context&)>& handler, Cmd cmd);
    // Nothing runs (playback, a slideshow or an effect) and no handler waits in a dialog.
    [[nodiscard]] bool canEdit() const;
    // Frames from outside (an imported picture): inserted after the current frame as one undo
    // step, or as a new animation — New with its question about unsaved changes, then the frames
    // as one undo step, frame 1 shown. False when nothing was taken (cancelled, not editable, too
    // many frames, which is said). With `durationsMs` (an animated GIF's delays, one per frame),
    // the frames keep them as their own durations.
    bool importFrames(const std::vector<FrameBytes>& frames, bool insertAfterCurrent,
                      const std::vector<int>& durationsMs = {});

    // Live text (Play ▸ Show text…): shown like a display effect, on the grid, the matrix and every
    // output, until Stop or its last pass; the animation is not changed. Only while nothing runs;
    // false when it did not start (something runs, or the options are not valid, which is said).
    bool showText(const LiveTextOptions& options);
    // A new message for the text being shown (a line from standard input, a request): it starts
    // a fresh pass. False when no text is shown.
    bool setTextMessage(const QString& message);
    // The text being shown, or none.
    [[nodiscard]] const LiveText* liveText() const { return liveText_.get(); }
    // What went wrong with the text's tokens since last asked (a watched file gone), each once.
    QStringList takeTextProblems();
    // The clocks live text reads: the wall time of its tokens and the steady time it moves by.
    // Tests set fixed ones; the real ones by default.
    void setTextClocks(NowSource now, std::function<std::chrono::milliseconds()> steady);

    // Undo and redo of the user's edits: one step per action. Like the edit buttons they are
    // unavailable while playback, a slideshow or an effect runs. Load, New and a slideshow start
    // a new history.
    void undo();
    void redo();
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    // The Edit menu's items: "Undo Invert", "Redo Paint", named after the step they would take;
    // plain "Undo" and "Redo" when the history has no such step.
    [[nodiscard]] std::string undoText() const;
    [[nodiscard]] std::string redoText() const;
    // The animation differs from what was last loaded or saved.
    [[nodiscard]] bool isModified() const { return history_.modified(); }
    // The window title for the view: the caption, with Qt's "[*]" mark while the animation is
    // modified, shown as "*" (QWidget::setWindowModified).
    [[nodiscard]] std::string titleWithModifiedMark() const;
    [[nodiscard]] const History& history() const { return history_; }
    // Other bounds than the history's defaults (kHistoryDepth steps, kHistoryBytes).
    void setHistoryLimits(std::size_t depth, std::size_t maxBytes) { history_.setLimits(depth, maxBytes); }

    // The recovery copy (window/recovery.h). Without one, nothing is kept for a crash.
    void useRecoveryFile(const QString& path);
    // Work left by a run that did not end cleanly is offered: Restore or Discard.
    void offerRecovery();
    // The animation changed since the recovery copy was last brought up to date: the view calls
    // updateRecovery a few seconds after the last change.
    [[nodiscard]] bool recoveryStale() const { return recovery_ && recoveryStale_; }
    // Writes the recovery copy while there are unsaved changes, removes it otherwise.
    void updateRecovery();

    [[nodiscard]] const WindowState& state() const { return state_; }
    // The classic face as the state shows it, brought up to date after every event.
    [[nodiscard]] const Controls& controls() const { return controls_; }
    // What the screen grid shows.
    [[nodiscard]] CellBits grid() const;
    // The windows and dialogs the commands open; none (the default) in tests.
    void setViews(Views* views) { views_ = views != nullptr ? views : &noViews_; }
    [[nodiscard]] Views& views() const { return *views_; }
    [[nodiscard]] Edition edition() const { return state_.edition; }
    // For tests that need a particular starting point. After a change, the face follows the state
    // (refreshForTest), or the frame shown with its counter and frame-list buttons as its place calls
    // for (frameChangedForTest).
    WindowState& stateForTest() { return state_; }
    void refreshForTest() { present(); }
    void frameChangedForTest();
    void showForTest(Cmd id, bool shown);
    Context& context() { return ctx_; }

    // The frame outputs (DDP, OLA): "LPT on"/"LPT off" switch them with the scan, every published
    // frame reaches them, and unload() darkens them. Optional; set before load().
    void setFrameFeed(FrameFeed* feed) { feed_ = feed; }
    [[nodiscard]] FrameFeed* frameFeed() const { return feed_; }

    // Called after every event with the frame that the matrix must show.
    void setFramePublisher(std::function<void(const FrameBytes&)> publisher) {
        publisher_ = std::move(publisher);
    }
    // The one set now, so that another listener can be put in front of it.
    [[nodiscard]] const std::function<void(const FrameBytes&)>& framePublisher() const { return publisher_; }

private:
    friend struct FormCommands;
    using Handler = std::function<void(Context&)>;
    // Runs a handler as one event. An edit, one given the label of its undo step, is recorded as
    // one undo step. After it, the visibility rules of `rules` (a command) apply, and the face is
    // brought up to date.
    void run(const Handler& handler, const std::optional<std::string>& undoLabel = std::nullopt,
             std::optional<Cmd> rules = std::nullopt);
    // The face and the published frame after an event.
    void present();
    [[nodiscard]] bool hasButton(Cmd id) const;
    // The unsaved-changes question before `action` drops the animation; false on Cancel.
    bool settleUnsavedChanges(const std::string& action);
    void afterHistoryMove();
    // Opens an undo step called `label`.
    void beginStep(const std::string& label);
    // Closes the open undo step and keeps it in the history unless it changed nothing.
    void commitStep();
    // Ends a stroke still open (its release never came, or another command comes first).
    void endStroke();
    void publish();
    void matrixOnOff();
    void lptOnOff();
    void about();
    void textTick(Context& ctx);
    [[nodiscard]] std::chrono::milliseconds steadyTime() const;
    [[nodiscard]] std::chrono::milliseconds textElapsed() const;

    WindowState state_;
    ShownSet shown_;
    Controls controls_;
    Views noViews_;
    Views* views_ = &noViews_;
    PortLink& link_;
    Scanner* scanner_;
    FrameFeed* feed_ = nullptr;
    Context ctx_;
    std::function<void(const FrameBytes&)> publisher_;
    Stroke stroke_;
    bool paintByDragging_ = false;
    bool busy_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    History history_;
    std::string stepLabel_;  // the label of the open undo step
    std::optional<RecoveryFile> recovery_;
    bool recoveryStale_ = false;
    bool closingCleanly_ = false;
    std::unique_ptr<LiveText> liveText_;
    std::chrono::milliseconds textStart_{0};
    NowSource textNow_ = &QDateTime::currentDateTime;
    std::function<std::chrono::milliseconds()> steadyNow_;
};

}  // namespace glint
