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
    Command{Ctl::Command1, on<minSpeed>, 0, "Slowest", "Ctrl+-"},
    Command{Ctl::Command2, on<reduceSpeed>, 0, "Slower", "-"},
    Command{Ctl::Command3, on<enlargeSpeed>, 0, "Faster", "+"},
    Command{Ctl::Command4, on<maxSpeed>, 0, "Fastest", "Ctrl++"},
    Command{Ctl::Command5, on<verticalFlip>, kImage, "Flip &vertically", "V"},
    Command{Ctl::Command6, on<shiftUp>, kImage, "Shift &up", "Ctrl+Up"},
    Command{Ctl::Command7, on<horizontalFlip>, kImage, "Flip &horizontally", "H"},
    Command{Ctl::Command8, on<copyImage>, kNeedsStopped, "&Copy", "Ctrl+C"},
    Command{Ctl::Command9, on<shiftLeft>, kImage, "Shift &left", "Ctrl+Left"},
    Command{Ctl::Command10, on<invertImage>, kImage, "&Invert", "I"},
    Command{Ctl::Command11, on<shiftRight>, kImage, "Shift &right", "Ctrl+Right"},
    Command{Ctl::Command12, on<fillImage>, kImage, "&Set all / Clear all", "F"},
    Command{Ctl::Command13, on<rotateLeft>, kImage, "Rotate le&ft", "Shift+R"},
    Command{Ctl::Command14, on<shiftDown>, kImage, "Shift &down", "Ctrl+Down"},
    Command{Ctl::Command15, on<rotateRight>, kImage, "Ro&tate right", "R"},
    Command{Ctl::Command16, on<pasteImage>, kImage, "&Paste", "Ctrl+V"},
    Command{Ctl::Command17, on<loadFile>, kNeedsStopped | kReplacesDocument, "&Open…", "Ctrl+O"},
    Command{Ctl::Command18, on<newFile>, kNeedsStopped | kReplacesDocument, "&New", "Ctrl+N"},
    Command{Ctl::Command19, FormCommands::lptOnOff, 0, "&LPT on / LPT off", "Ctrl+L"},
    Command{Ctl::Command20, on<saveFile>, kNeedsStopped, "Save &As…", "Ctrl+Shift+S"},
    Command{Ctl::Command21, on<firstImage>, kNeedsStopped, "&First image", "Home"},
    Command{Ctl::Command22, on<previousImage>, kNeedsStopped, "&Previous image", "PgUp"},
    Command{Ctl::Command23, on<nextImage>, kNeedsStopped, "&Next image", "PgDown"},
    Command{Ctl::Command24, on<lastImage>, kNeedsStopped, "&Last image", "End"},
    Command{Ctl::Command25, on<addImage>, kImage, "&Add image", "Ins"},
    Command{Ctl::Command26, on<deleteImage>, kImage, "&Delete image", "Del"},
    Command{Ctl::Command27, FormCommands::matrixOnOff, 0, "&Matrix off / Matrix on", "Ctrl+M"},
    Command{Ctl::Command28, on<slideshow>, kNeedsStopped | kRunControl | kReplacesDocument, "Sl&ideshow…",
            "Ctrl+Shift+O"},
    Command{Ctl::Command29, on<digitalStart>, kNeedsStopped | kRunControl, "&Digital clock", "F5"},
    Command{Ctl::Command30, on<analogStart>, kNeedsStopped | kRunControl, "&Analog clock", "F6"},
    Command{Ctl::Command31, on<randomStart>, kNeedsStopped | kRunControl, "&Random sparkle", "F7"},
    Command{Ctl::Command32, on<randomDenser>, kWhileRunning, "D&enser", "F8"},
    Command{Ctl::Command33, on<startStop>, kRunControl, "&Start / Stop", "Space"},
    Command{Ctl::Command34, on<randomSparser>, kWhileRunning, "S&parser", "Shift+F8"},
    Command{Ctl::Command39, FormCommands::about, 0, "&About", ""},
};

}  // namespace

std::span<const Command> commandTable() { return kCommands; }

const Command* findCommand(Ctl id) {
    for (const Command& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace glint
