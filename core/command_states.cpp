#include "core/command_states.h"

#include <string>

namespace glint {
namespace {

std::string command(int n) { return "Command" + std::to_string(n); }

}  // namespace

void dknop(const WindowState& s, Controls& c) {
    for (int n = 5; n <= 18; ++n) c.hide(command(n));
    for (int n = 20; n <= 26; ++n) c.hide(command(n));
    if (s.edition == Edition::Full) {
        for (int n : {29, 30, 31, 32, 34}) c.hide(command(n));
    }
}

void aknop(const WindowState& s, Controls& c) {
    for (int n = 5; n <= 18; ++n) c.show(command(n));
    c.show("Command20");
    if (s.edition == Edition::Full) {
        for (int n : {30, 31, 29}) c.show(command(n));
        c.hide("Command32");
        c.hide("Command34");
    }
    if (s.currentFrame > 1) {
        c.show("Command21");
        c.show("Command22");
    }
    if (s.frameCount > s.currentFrame) {
        c.show("Command23");
        c.show("Command24");
    }
    c.show("Command25");
    c.setVisible("Command26", s.frameCount > 1);
    c.setVisible("Command25", s.frameCount < kMaxAddFrames);
}

}  // namespace glint
