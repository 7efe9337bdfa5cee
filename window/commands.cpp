#include "window/commands.h"

#include <array>

#include "animation/animation.h"
#include "editing/editing.h"
#include "effects/effects.h"
#include "window/form1.h"

namespace glint {

// The commands that act on Form1 itself rather than on the state every handler shares.
struct FormCommands {
    static void lptOnOff(Form1& f) { f.lptOnOff(); }
    static void matrixOnOff(Form1& f) { f.matrixOnOff(); }
    static void about(Form1& f) { f.about(); }
};

namespace {

// A handler of a subsystem, given the parts of the window that handlers share.
template <void (*H)(Context&)>
void on(Form1& f) {
    H(f.context());
}

constexpr unsigned kImage = kEditsDocument | kNeedsStopped;

const std::array kCommands = {
    Command{Ctl::Command1, on<minSpeed>, 0, "Min speed", ""},
    Command{Ctl::Command2, on<reduceSpeed>, 0, "Reduce speed", ""},
    Command{Ctl::Command3, on<enlargeSpeed>, 0, "Enlarge speed", ""},
    Command{Ctl::Command4, on<maxSpeed>, 0, "Max speed", ""},
    Command{Ctl::Command5, on<verticalFlip>, kImage, "Vertical flip", ""},
    Command{Ctl::Command6, on<shiftUp>, kImage, "Up", ""},
    Command{Ctl::Command7, on<horizontalFlip>, kImage, "Horizontal flip", ""},
    Command{Ctl::Command8, on<copyImage>, kNeedsStopped, "Copy", ""},
    Command{Ctl::Command9, on<shiftLeft>, kImage, "Left", ""},
    Command{Ctl::Command10, on<invertImage>, kImage, "Invert", ""},
    Command{Ctl::Command11, on<shiftRight>, kImage, "Right", ""},
    Command{Ctl::Command12, on<fillImage>, kImage, "Set all / Clear all", ""},
    Command{Ctl::Command13, on<rotateLeft>, kImage, "Rotate left", ""},
    Command{Ctl::Command14, on<shiftDown>, kImage, "Down", ""},
    Command{Ctl::Command15, on<rotateRight>, kImage, "Rotate right", ""},
    Command{Ctl::Command16, on<pasteImage>, kImage, "Paste", ""},
    Command{Ctl::Command17, on<loadFile>, kNeedsStopped | kReplacesDocument, "Load file", "Ctrl+O"},
    Command{Ctl::Command18, on<newFile>, kNeedsStopped | kReplacesDocument, "New file", "Ctrl+N"},
    Command{Ctl::Command19, FormCommands::lptOnOff, 0, "LPT on / LPT off", ""},
    Command{Ctl::Command20, on<saveFile>, kNeedsStopped, "Save file", "Ctrl+S"},
    Command{Ctl::Command21, on<firstImage>, kNeedsStopped, "First image", ""},
    Command{Ctl::Command22, on<previousImage>, kNeedsStopped, "Previous image", ""},
    Command{Ctl::Command23, on<nextImage>, kNeedsStopped, "Next image", ""},
    Command{Ctl::Command24, on<lastImage>, kNeedsStopped, "Last image", ""},
    Command{Ctl::Command25, on<addImage>, kImage, "Add image", ""},
    Command{Ctl::Command26, on<deleteImage>, kImage, "Delete image", ""},
    Command{Ctl::Command27, FormCommands::matrixOnOff, 0, "Matrix off / Matrix on", ""},
    Command{Ctl::Command28, on<slideshow>, kNeedsStopped | kRunControl | kReplacesDocument, "Slideshow", ""},
    Command{Ctl::Command29, on<digitalStart>, kNeedsStopped | kRunControl, "Digital watch", ""},
    Command{Ctl::Command30, on<analogStart>, kNeedsStopped | kRunControl, "Analog watch", ""},
    Command{Ctl::Command31, on<randomStart>, kNeedsStopped | kRunControl, "Randomize", ""},
    Command{Ctl::Command32, on<randomDenser>, kWhileRunning, "RND+", ""},
    Command{Ctl::Command33, on<startStop>, kRunControl, "Start / Stop", ""},
    Command{Ctl::Command34, on<randomSparser>, kWhileRunning, "RND-", ""},
    Command{Ctl::Command39, FormCommands::about, 0, "About", ""},
};

}  // namespace

std::span<const Command> commandTable() { return kCommands; }

const Command* findCommand(Ctl id) {
    for (const Command& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace glint
