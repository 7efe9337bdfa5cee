#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/controls.h"
#include "core/state.h"
#include "port/frame_feed.h"
#include "port/link.h"
#include "port/scanner.h"

namespace glint {

// The maker's web address, shown by the about box.
inline constexpr const char* kAboutText = "https://glintboard.org";

// The window model: owns all window-level state and the control table, and binds every control
// event to the handler of its subsystem. It knows nothing of widgets; the view forwards events
// to it and re-applies the control table after each one.
class Form1 {
public:
    Form1(Edition edition, PortLink& link, Scanner* scanner, Dialogs& dialogs, Clock& clock,
          RandomSource& random);

    // The start-up sequence: start values, the pulse train and Nulreg on the port, the grid.
    // (A second running copy is refused by the program before this runs.)
    void load();
    // Shut-down: scanning stops at once, Nulreg, and nothing is written after it.
    void unload();

    void click(std::string_view control);
    void timerTick(std::string_view timer);
    // Pointer position over the grid in layout units (15 per pixel) from Image3's top-left corner.
    void gridMouseMove(float x, float y);
    void gridMouseUp();

    [[nodiscard]] const WindowState& state() const { return state_; }
    [[nodiscard]] const Controls& controls() const { return controls_; }
    [[nodiscard]] Edition edition() const { return state_.edition; }
    // For tests that need a particular starting point.
    WindowState& stateForTest() { return state_; }
    Context& context() { return ctx_; }

    // The frame outputs (DDP, OLA): "LPT on"/"LPT off" switch them with the scan, every published
    // frame reaches them, and unload() darkens them. Optional; set before load().
    void setFrameFeed(FrameFeed* feed) { feed_ = feed; }
    [[nodiscard]] FrameFeed* frameFeed() const { return feed_; }

    // Called after every event with the frame that the matrix must show.
    void setFramePublisher(std::function<void(const FrameBytes&)> publisher) {
        publisher_ = std::move(publisher);
    }

private:
    using Handler = std::function<void(Context&)>;
    void bind();
    void run(const Handler& handler);
    void publish();
    void matrixOnOff();  // Command27
    void lptOnOff();     // Command19
    void about();        // Command39

    WindowState state_;
    Controls controls_;
    PortLink& link_;
    Scanner* scanner_;
    FrameFeed* feed_ = nullptr;
    Context ctx_;
    std::map<std::string, Handler, std::less<>> clicks_;
    std::map<std::string, Handler, std::less<>> ticks_;
    std::function<void(const FrameBytes&)> publisher_;
    bool busy_ = false;
    bool unloaded_ = false;
};

}  // namespace glint
