/*
 * Builds the window's control table for each edition as plain values. Small helpers fill in one
 * Control per kind: frame, button, label, picture or timer. addMatrixAndImage and addHolders add
 * the parts both editions share, while fullTable and animTable lay out the Speed and Animation
 * frames in their own arrangements. controlTable picks the table for an edition. Children name
 * their frame as parent.
 */
#include "core/layout.h"

namespace glint {
namespace {

// A group box with position, size and title; it is given no parent.
Control frame(Ctl id, int x, int y, int w, int h, const char* caption) {
    Control c;
    c.id = id;
    c.kind = ControlKind::Frame;
    c.x = x, c.y = y, c.width = w, c.height = h;
    c.caption = caption;
    return c;
}

// A picture button. `tip` becomes its tool tip, it has no caption, and it is shown unless
// `visible` is false.
Control button(Ctl id, Ctl parent, int x, int y, int w, int h, const char* tip, Pic pic,
               bool visible = true) {
    Control c;
    c.id = id;
    c.kind = ControlKind::Button;
    c.parent = parent;
    c.x = x, c.y = y, c.width = w, c.height = h;
    c.toolTip = tip;
    c.picture = pic;
    c.visible = visible;
    return c;
}

// Text placed in a frame, such as the speed or the frame counter; `caption` is its first text.
Control label(Ctl id, Ctl parent, int x, int y, int w, int h, const char* caption) {
    Control c;
    c.id = id;
    c.kind = ControlKind::Label;
    c.parent = parent;
    c.x = x, c.y = y, c.width = w, c.height = h;
    c.caption = caption;
    return c;
}

// Any control that only shows a picture. `kind` lets the grid (Grid) and the layer over it
// (Capture) share this helper.
Control picture(Ctl id, Ctl parent, int x, int y, int w, int h, Pic pic, bool visible,
                ControlKind kind = ControlKind::Picture) {
    Control c;
    c.id = id;
    c.kind = kind;
    c.parent = parent;
    c.x = x, c.y = y, c.width = w, c.height = h;
    c.picture = pic;
    c.visible = visible;
    return c;
}

// A timer is never visible and starts disabled, with an interval of 1000; it has no position or
// parent.
Control timer(Ctl id) {
    Control c;
    c.id = id;
    c.kind = ControlKind::Timer;
    c.visible = false;
    c.enabled = false;
    c.interval = 1000;
    return c;
}

// The frames "Matrix " and "Image" and what they hold are the same in both editions.
void addMatrixAndImage(std::vector<Control>& t) {
    // Frame1 ends at 5 + 313 = 318, the same bottom as the Animation frame, and at 11 + 305 = 316
    // on the right, just left of the right-hand column at 325.
    t.push_back(frame(Ctl::Frame1, 11, 5, 305, 313, "Matrix "));
    t.push_back(picture(Ctl::Image1, Ctl::Frame1, 8, 16, 289, 289, Pic::Panel, true));
    // 256 square: kSide cells of kLedPixels pixels each, 16 * 16.
    t.push_back(picture(Ctl::Image2, Ctl::Frame1, 24, 32, 256, 256, Pic::LedLit, true, ControlKind::Grid));
    // Same origin as the grid, one unit larger each way, and with no picture of its own.
    t.push_back(picture(Ctl::Image3, Ctl::Frame1, 24, 32, 257, 257, Pic::None, true, ControlKind::Capture));

    t.push_back(frame(Ctl::Frame4, 325, 57, 233, 113, "Image"));
    // Four columns 56 apart (8, 64, 120, 176), each 49 wide, in rows 32 apart (16, 48, 80). The
    // last column ends at 225, leaving 8 of the frame's 233, the same margin as on the left.
    t.push_back(button(Ctl::Command5, Ctl::Frame4, 8, 16, 49, 25, "Vertical flip", Pic::VerticalFlip));
    t.push_back(button(Ctl::Command6, Ctl::Frame4, 64, 16, 49, 25, "Up", Pic::Up));
    t.push_back(button(Ctl::Command7, Ctl::Frame4, 120, 16, 49, 25, "Horizontal flip", Pic::HorizontalFlip));
    t.push_back(button(Ctl::Command8, Ctl::Frame4, 176, 16, 49, 25, "Copy", Pic::Copy));
    t.push_back(button(Ctl::Command9, Ctl::Frame4, 8, 48, 49, 25, "Left", Pic::Left));
    t.push_back(button(Ctl::Command10, Ctl::Frame4, 64, 48, 49, 25, "Invert", Pic::Invert));
    t.push_back(button(Ctl::Command11, Ctl::Frame4, 120, 48, 49, 25, "Right", Pic::Right));
    t.push_back(button(Ctl::Command12, Ctl::Frame4, 176, 48, 49, 25, "Set all", Pic::LedLit));
    t.push_back(button(Ctl::Command13, Ctl::Frame4, 8, 80, 49, 25, "Rotate left", Pic::RotateLeft));
    t.push_back(button(Ctl::Command14, Ctl::Frame4, 64, 80, 49, 25, "Down", Pic::Down));
    t.push_back(button(Ctl::Command15, Ctl::Frame4, 120, 80, 49, 25, "Rotate right", Pic::RotateRight));
    t.push_back(button(Ctl::Command16, Ctl::Frame4, 176, 80, 49, 25, "Paste", Pic::Paste));
    // Hidden 21 x 21 holders of the lit and unlit LED pictures.
    t.push_back(picture(Ctl::Image4, Ctl::Frame4, 0, 0, 21, 21, Pic::LedLit, false));
    t.push_back(picture(Ctl::Image5, Ctl::Frame4, 0, 0, 21, 21, Pic::LedUnlit, false));
}

void addHolders(std::vector<Control>& t, Edition edition) {
    const bool full = edition == Edition::Full;
    // Image6 is 45 wide with Play45 in the full edition and 21 wide with Play21 otherwise,
    // matching the picture each table gives its Start button.
    t.push_back(
        picture(Ctl::Image6, Ctl::Frame2, 0, 0, full ? 45 : 21, 21, full ? Pic::Play45 : Pic::Play21, false));
    t.push_back(picture(Ctl::Image7, Ctl::Frame2, 0, 0, 21, 21, Pic::StopSquare, false));
    // Image8 to Image11 hold both pictures of the plug and of the monitor; the LPT and Matrix off
    // buttons start with PlugOff and MonitorOn.
    t.push_back(picture(Ctl::Image8, Ctl::Frame2, 0, 0, 21, 21, Pic::PlugOn, false));
    t.push_back(picture(Ctl::Image9, Ctl::Frame2, 0, 0, 21, 21, Pic::PlugOff, false));
    t.push_back(picture(Ctl::Image10, Ctl::Frame2, 0, 0, 21, 21, Pic::MonitorOn, false));
    t.push_back(picture(Ctl::Image11, Ctl::Frame2, 0, 0, 21, 21, Pic::MonitorOff, false));
}

// Four timers, plus About, the watches, Randomize and the RND buttons, none of which the
// animation-only table has.
std::vector<Control> fullTable() {
    std::vector<Control> t;
    addMatrixAndImage(t);
    t.push_back(timer(Ctl::Timer2));
    t.push_back(timer(Ctl::Timer3));
    t.push_back(timer(Ctl::Timer4));
    t.push_back(timer(Ctl::Timer5));

    // The right-hand column stacks Speed (5 to 54), Image (57 to 170) and Animation (173 to 318),
    // each 233 wide from x 325, so it ends at 558, within kClientWidth 565.
    t.push_back(frame(Ctl::Frame3, 325, 5, 233, 49, "Speed"));
    t.push_back(button(Ctl::Command1, Ctl::Frame3, 8, 16, 49, 25, "Min speed", Pic::MinSpeed));
    t.push_back(button(Ctl::Command2, Ctl::Frame3, 64, 16, 25, 25, "Reduce speed", Pic::ReduceSpeed));
    // The first speed text, written with a decimal comma, in a label 41 wide between the two
    // 25-wide buttons.
    t.push_back(label(Ctl::Label1, Ctl::Frame3, 96, 16, 41, 25, "3,3 Hz"));
    t.push_back(button(Ctl::Command3, Ctl::Frame3, 144, 16, 25, 25, "Enlarge speed", Pic::EnlargeSpeed));
    t.push_back(button(Ctl::Command4, Ctl::Frame3, 176, 16, 49, 25, "Max speed", Pic::MaxSpeed));

    t.push_back(frame(Ctl::Frame2, 325, 173, 233, 145, "Animation"));
    // Small buttons 24 apart: 8, 32, 56 on the left and 152, 176, 200 on the right.
    t.push_back(button(Ctl::Command17, Ctl::Frame2, 8, 16, 25, 25, "Load file", Pic::LoadFile));
    t.push_back(button(Ctl::Command18, Ctl::Frame2, 32, 16, 25, 25, "New file", Pic::NewFile));
    t.push_back(button(Ctl::Command20, Ctl::Frame2, 56, 16, 25, 25, "Save file", Pic::SaveFile));
    t.push_back(button(Ctl::Command39, Ctl::Frame2, 152, 16, 25, 25, "", Pic::About));
    t.push_back(button(Ctl::Command27, Ctl::Frame2, 176, 16, 25, 25, "Matrix off", Pic::MonitorOn));
    t.push_back(button(Ctl::Command19, Ctl::Frame2, 200, 16, 25, 25, "LPT on", Pic::PlugOff));
    t.push_back(button(Ctl::Command25, Ctl::Frame2, 8, 48, 25, 25, "Add image", Pic::AddImage));
    // First, Previous, Next, Last and Delete image start hidden in both tables.
    t.push_back(button(Ctl::Command21, Ctl::Frame2, 32, 48, 25, 25, "First image", Pic::FirstImage, false));
    t.push_back(
        button(Ctl::Command22, Ctl::Frame2, 56, 48, 25, 25, "Previous image", Pic::PreviousImage, false));
    // Starts as "1/1", frameCounterText's form for the first of one frame.
    t.push_back(label(Ctl::Label2, Ctl::Frame2, 88, 48, 57, 25, "1/1"));
    t.push_back(button(Ctl::Command23, Ctl::Frame2, 152, 48, 25, 25, "Next image", Pic::NextImage, false));
    t.push_back(button(Ctl::Command24, Ctl::Frame2, 176, 48, 25, 25, "Last image", Pic::LastImage, false));
    t.push_back(
        button(Ctl::Command26, Ctl::Frame2, 200, 48, 25, 25, "Delete image", Pic::DeleteImage, false));
    t.push_back(button(Ctl::Command33, Ctl::Frame2, 8, 80, 49, 25, "Start", Pic::Play45));
    t.push_back(button(Ctl::Command31, Ctl::Frame2, 64, 80, 49, 25, "Randomize", Pic::Randomize));
    t.push_back(button(Ctl::Command29, Ctl::Frame2, 120, 80, 49, 25, "Didital watch", Pic::DigitalWatch));
    t.push_back(button(Ctl::Command30, Ctl::Frame2, 176, 80, 49, 25, "Analog watch", Pic::AnalogWatch));
    t.push_back(button(Ctl::Command28, Ctl::Frame2, 8, 112, 49, 25, "Slideshow", Pic::Slideshow));
    t.push_back(button(Ctl::Command34, Ctl::Frame2, 64, 112, 25, 25, "RND-", Pic::RndMinus));
    t.push_back(button(Ctl::Command32, Ctl::Frame2, 88, 112, 25, 25, "RND+", Pic::RndPlus));
    addHolders(t, Edition::Full);
    return t;
}

// One timer and wider buttons, mostly in three columns at 8, 80 and 160, with the label taking the
// middle column in the navigation row.
std::vector<Control> animTable() {
    std::vector<Control> t;
    addMatrixAndImage(t);
    t.push_back(timer(Ctl::Timer2));

    t.push_back(frame(Ctl::Frame3, 325, 5, 233, 49, "Speed"));
    // Min and Max speed narrow to 33 so the label can be 73 wide; Max ends at 192 + 33 = 225.
    t.push_back(button(Ctl::Command1, Ctl::Frame3, 8, 16, 33, 25, "Min speed", Pic::MinSpeed));
    t.push_back(button(Ctl::Command2, Ctl::Frame3, 48, 16, 25, 25, "Reduce speed", Pic::ReduceSpeed));
    t.push_back(label(Ctl::Label1, Ctl::Frame3, 80, 16, 73, 25, "3,3 Hz"));
    t.push_back(button(Ctl::Command3, Ctl::Frame3, 160, 16, 25, 25, "Enlarge speed", Pic::EnlargeSpeed));
    t.push_back(button(Ctl::Command4, Ctl::Frame3, 192, 16, 33, 25, "Max speed", Pic::MaxSpeed));

    t.push_back(frame(Ctl::Frame2, 325, 173, 233, 145, "Animation"));
    t.push_back(button(Ctl::Command17, Ctl::Frame2, 8, 16, 65, 25, "Load file", Pic::LoadFile));
    t.push_back(button(Ctl::Command18, Ctl::Frame2, 80, 16, 73, 25, "New file", Pic::NewFile));
    t.push_back(button(Ctl::Command20, Ctl::Frame2, 160, 16, 65, 25, "Save file", Pic::SaveFile));
    t.push_back(button(Ctl::Command21, Ctl::Frame2, 8, 48, 25, 25, "First image", Pic::FirstImage, false));
    t.push_back(
        button(Ctl::Command22, Ctl::Frame2, 48, 48, 25, 25, "Previous image", Pic::PreviousImage, false));
    t.push_back(label(Ctl::Label2, Ctl::Frame2, 80, 48, 73, 25, "1/1"));
    t.push_back(button(Ctl::Command23, Ctl::Frame2, 160, 48, 25, 25, "Next image", Pic::NextImage, false));
    t.push_back(button(Ctl::Command24, Ctl::Frame2, 200, 48, 25, 25, "Last image", Pic::LastImage, false));
    t.push_back(button(Ctl::Command25, Ctl::Frame2, 8, 80, 65, 25, "Add image", Pic::AddImage));
    t.push_back(button(Ctl::Command33, Ctl::Frame2, 80, 80, 73, 25, "Start", Pic::Play21));
    t.push_back(
        button(Ctl::Command26, Ctl::Frame2, 160, 80, 65, 25, "Delete image", Pic::DeleteImage, false));
    t.push_back(button(Ctl::Command27, Ctl::Frame2, 8, 112, 65, 25, "Matrix off", Pic::MonitorOn));
    t.push_back(button(Ctl::Command28, Ctl::Frame2, 80, 112, 73, 25, "Slideshow", Pic::Slideshow));
    t.push_back(button(Ctl::Command19, Ctl::Frame2, 160, 112, 65, 25, "LPT on", Pic::PlugOff));
    addHolders(t, Edition::AnimOnly);
    return t;
}

}  // namespace

// Any edition other than Full, which can only be AnimOnly, gets the animation-only table; each
// call builds a new vector.
std::vector<Control> controlTable(Edition edition) {
    return edition == Edition::Full ? fullTable() : animTable();
}

}  // namespace glint
