/*
 * Creates the window's frame, paint and onion-skin actions. Each action gets its shortcut and is
 * added to the window, so the shortcut works without a menu. The frame edits go through runEdit,
 * which passes a command and the action's undo label to form().edit and then refreshes the window.
 * update() sets the enabled states from the document as it is at that call. The onion actions
 * share onionDepth_: the toggle shows that many frames back or none, and picking a depth also
 * turns the toggle on.
 */
#include "window/view/frameactions.h"

#include <QMenu>
#include <QSettings>

#include "animation/frame_commands.h"
#include "core/frames.h"
#include "core/history.h"
#include "window/onion.h"
#include "window/view/generatedialog.h"
#include "window/view/gridwidget.h"
#include "window/view/mainwindow.h"
#include "window/view/scrolltextdialog.h"

namespace glint {

const char* const FrameActions::kPaintKey = "edit/paintByDragging";

FrameActions::FrameActions(MainWindow& window)
    : QObject(&window),
      window_(window),
      paint_(new QAction(tr("&Paint by dragging"), this)),
      onion_(new QActionGroup(this)),
      onionToggle_(new QAction(tr("&Show earlier frames"), this)) {
    paint_->setCheckable(true);
    paint_->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    // Read from QSettings with off as the default. The form is set here once because the toggled
    // handler is connected only afterwards and sees only later changes.
    paint_->setChecked(QSettings().value(kPaintKey, false).toBool());
    window_.form().setPaintByDragging(paint_->isChecked());
    connect(paint_, &QAction::toggled, this, [this](bool on) {
        window_.form().setPaintByDragging(on);
        QSettings().setValue(kPaintKey, on);
    });
    window_.addAction(paint_);

    // The undo labels are derived from these texts by labelOf, so renaming an action also renames
    // its undo step.
    insert_ = add(tr("&Insert blank frame after"), QStringLiteral("Alt+N"), &FrameActions::insertBlankFrame);
    duplicate_ = add(tr("&Duplicate frame"), QStringLiteral("Alt+D"), &FrameActions::duplicateFrame);
    remove_ = add(tr("Delete &this frame"), QStringLiteral("Alt+Del"), &FrameActions::deleteFrame);
    earlier_ = add(tr("Move frame &earlier"), QStringLiteral("Alt+PgUp"), &FrameActions::moveEarlier);
    later_ = add(tr("Move frame &later"), QStringLiteral("Alt+PgDown"), &FrameActions::moveLater);
    text_ = add(tr("&Scrolling text…"), QStringLiteral("Ctrl+T"), &FrameActions::runScrollingText);
    generate_ = add(tr("&Generate…"), QStringLiteral("Ctrl+G"), &FrameActions::runGenerate);

    // View ▸ Onion skin: shown or not (off at first), and how many frames back, one by default.
    onionToggle_->setCheckable(true);
    onionToggle_->setShortcut(QKeySequence(QStringLiteral("F3")));
    connect(onionToggle_, &QAction::triggered, this, [this](bool on) { setOnion(on ? onionDepth_ : 0); });
    window_.addAction(onionToggle_);
    // There is one checkable action per depth from 1 to kMaxOnionFrames, in a group that is
    // exclusive by default. The action for depth n therefore sits at index n - 1, which setOnion
    // relies on.
    for (int frames = 1; frames <= kMaxOnionFrames; ++frames) {
        QAction* a = onion_->addAction(frames == 1 ? tr("&1 frame back") : tr("&%1 frames back").arg(frames));
        a->setCheckable(true);
        // onionDepth_ starts at 1, so the one-frame item is checked while the toggle itself stays
        // unchecked.
        a->setChecked(frames == onionDepth_);
        connect(a, &QAction::triggered, this, [this, frames] { setOnion(frames); });
    }
    // Sets the enabled states for the document as it is now.
    update();
}

QAction* FrameActions::add(const QString& text, const QString& shortcut, void (FrameActions::*slot)()) {
    // Parented to this object, so the action lives as long as FrameActions does.
    auto* a = new QAction(text, this);
    a->setShortcut(QKeySequence(shortcut));
    connect(a, &QAction::triggered, this, slot);
    window_.addAction(a);
    return a;
}

QList<QAction*> FrameActions::frameItems() const {
    // The nullptr puts a separator between the frame moves and the two dialog commands.
    return {insert_, duplicate_, remove_, earlier_, later_, nullptr, text_, generate_};
}

void FrameActions::update() {
    const Form1& form = window_.form();
    const WindowState& s = form.state();
    const bool editing = form.canEdit();
    insert_->setEnabled(editing);
    duplicate_->setEnabled(editing);
    // Deleting needs a second frame, so the document is never left without one. Moving needs a
    // frame on that side, counted from 1: with 3 frames and frame 3 current, later is disabled.
    remove_->setEnabled(editing && s.doc.frameCount() > 1);
    earlier_->setEnabled(editing && s.doc.currentFrame() > 1);
    later_->setEnabled(editing && s.doc.currentFrame() < s.doc.frameCount());
    text_->setEnabled(editing);
    generate_->setEnabled(editing);
}

// frames must be 0 to kMaxOnionFrames, since depth n is the action at n - 1. Zero hides the onion
// skin but keeps onionDepth_ and the checked depth, so F3 brings back the same depth.
void FrameActions::setOnion(int frames) {
    if (frames > 0) {
        onionDepth_ = frames;
        onion_->actions().at(frames - 1)->setChecked(true);
    }
    onionToggle_->setChecked(frames > 0);
    window_.grid()->setOnionFrames(frames);
}

QMenu* FrameActions::onionMenu() {
    // Made on the first call with the window as parent, then reused. It holds the same actions as
    // onionItems, so a change made in either place shows in both.
    if (onionMenu_ == nullptr) {
        onionMenu_ = new QMenu(tr("&Onion skin"), &window_);
        onionMenu_->addAction(onionToggle_);
        onionMenu_->addSeparator();
        onionMenu_->addActions(onion_->actions());
    }
    return onionMenu_;
}

namespace {

// The undo step of an action's edit is called as the action is ("Duplicate frame").
std::string labelOf(const QAction* action) { return undoLabelOf(action->text().toStdString()); }

// The undo label is taken from the action's text at the moment of the edit. refresh follows every
// edit, whatever the command did.
void runEdit(MainWindow& window, bool (*command)(Context&), const QAction* action) {
    window.form().edit(command, labelOf(action));
    window.refresh();
}

}  // namespace

void FrameActions::insertBlankFrame() { runEdit(window_, insertBlankFrameAfter, insert_); }
void FrameActions::duplicateFrame() { runEdit(window_, glint::duplicateFrame, duplicate_); }
void FrameActions::deleteFrame() { runEdit(window_, deleteThisFrame, remove_); }
void FrameActions::moveEarlier() { runEdit(window_, moveFrameEarlier, earlier_); }
void FrameActions::moveLater() { runEdit(window_, moveFrameLater, later_); }

void FrameActions::runScrollingText() {
    // Does nothing unless the form can edit, whatever the action's enabled state.
    if (!window_.form().canEdit()) return;
    ScrollTextDialog dialog(&window_);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<FrameBytes> frames = dialog.frames();
    // The frames are captured by reference, so the command must run before this function returns.
    window_.form().edit([&frames](Context& ctx) { return insertFramesAfter(ctx, frames); }, labelOf(text_));
    window_.refresh();
}

void FrameActions::runGenerate() {
    if (!window_.form().canEdit()) return;
    const WindowState& s = window_.form().state();
    // The dialog may offer only as many new frames as kMaxFrames still has room for.
    // GenerateDialog raises a limit of 0 or less to 1.
    GenerateDialog dialog(currentFrameBytes(s), kMaxFrames - s.doc.frameCount(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<FrameBytes> frames = dialog.frames();
    window_.form().edit([&frames](Context& ctx) { return insertFramesAfter(ctx, frames); },
                        labelOf(generate_));
    window_.refresh();
}

}  // namespace glint
