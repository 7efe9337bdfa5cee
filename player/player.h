#pragma once

#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/log.h"
#include "player/show.h"
#include "port/frame_feed.h"
#include "window/form1.h"

namespace glint {

// Plays one Show at a time through the window model, with the commands the window's buttons run:
// Load file and Start for an animation, Slideshow for a playlist, the effects' buttons for the
// clocks and the sparkle, Show text for a text, "LPT on/off" for the outputs. It drives the model's timers
// with QTimers as the window's view does, and never asks a user anything.
class Player {
public:
    struct Settings {
        PixelMapping mapping;                   // the command line's; a show's brightness overrides it
        std::optional<double> framesPerSecond;  // the command line's; a show's own overrides it
        bool once = false;                      // a file is played through once, then playedOnce runs
    };

    Player(Form1& form, FrameFeed* feed, Log& log, const Settings& settings);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Puts `show` in place of what plays. False when it cannot be shown (the reason is said): the
    // matrix is then dark, with the outputs idle, as for an "off" show.
    bool play(const Show& show);
    // A show's brightness, without starting it again.
    void setBrightness(std::optional<int> brightness);
    [[nodiscard]] const Show& showing() const { return showing_; }
    // Runs when a file has played through once (with Settings::once).
    void onPlayedOnce(std::function<void()> then) { playedOnce_ = std::move(then); }
    // A new message for the text being shown (a line of standard input); nothing when no text
    // is shown.
    void setTextMessage(const std::string& message);
    // Says which networked panels fail since the last call, and which are back: once each way;
    // and what went wrong with the tokens of the text being shown.
    void checkOutputs();

    // The speed that --fps asks for, as the nearest one that Faster and Slower reach.
    void setSpeed(double framesPerSecond);
    // What the QTimer of a timer of the model runs when it fires.
    void tick(RunTimer timer);

private:
    bool startFile(const Show& show);
    void stopRunning();
    void darken();
    void outputOn(bool on);
    void syncTimers();

    Form1& form_;
    FrameFeed* feed_;
    Log& log_;
    Settings settings_;
    Show showing_;
    std::function<void()> playedOnce_;
    std::array<QTimer, kRunTimerCount> timers_;
    std::array<unsigned, kRunTimerCount> starts_{};
    std::vector<std::string> problems_;  // of each networked panel, as last said
};

}  // namespace glint
