/*
 * Sets which command buttons show as the window enters and leaves its running state, and keeps the
 * frame-list buttons in step with the current frame and the frame count. Each function only writes
 * visibility into the Controls table, reading the WindowState; aknop shows again most of what
 * dknop hid.
 */
#include "core/command_states.h"

namespace glint {

void dknop(const WindowState& s, Controls& c) {
    for (int n = 5; n <= 18; ++n) c.hide(commandButton(n));
    for (int n = 20; n <= 26; ++n) c.hide(commandButton(n));
    if (s.edition == Edition::Full) {
        // commandButton throws for any number other than 1 to 34 or 39, so these lists may only
        // hold such numbers.
        for (int n : {29, 30, 31, 32, 34}) c.hide(commandButton(n));
    }
}

void aknop(const WindowState& s, Controls& c) {
    for (int n = 5; n <= 18; ++n) c.show(commandButton(n));
    c.show(Ctl::Command20);
    if (s.edition == Edition::Full) {
        for (int n : {30, 31, 29}) c.show(commandButton(n));
        c.hide(Ctl::Command32);
        c.hide(Ctl::Command34);
    }
    // Command21 and Command22 are only ever shown here, never hidden: on frame 1 they keep the
    // visibility they already had, and Command23 and Command24 below behave the same way.
    if (s.doc.currentFrame() > 1) {
        c.show(Ctl::Command21);
        c.show(Ctl::Command22);
    }
    if (s.doc.frameCount() > s.doc.currentFrame()) {
        c.show(Ctl::Command23);
        c.show(Ctl::Command24);
    }
    c.show(Ctl::Command25);
    c.setVisible(Ctl::Command26, s.doc.frameCount() > 1);
    // This call overrides the show of Command25 just above, so the frame count alone decides.
    c.setVisible(Ctl::Command25, s.doc.frameCount() < kMaxAddFrames);
}

void showFrameListButtons(const WindowState& s, Controls& c) {
    const int current = s.doc.currentFrame();
    const int count = s.doc.frameCount();
    c.setVisible(Ctl::Command21, current > 1);
    c.setVisible(Ctl::Command22, current > 1);
    c.setVisible(Ctl::Command23, count > current);
    c.setVisible(Ctl::Command24, count > current);
    c.setVisible(Ctl::Command25, count < kMaxAddFrames);
    c.setVisible(Ctl::Command26, count > 1);
}

}  // namespace glint
