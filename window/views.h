#pragma once

#include <optional>
#include <vector>

#include "core/document.h"
#include "livetext/live_text.h"

namespace glint {

// Frames first ... last of the animation shown for `ms` each; 0 for the global speed.
struct DurationChoice {
    int first = 1, last = 1, ms = 0;
    friend bool operator==(const DurationChoice&, const DurationChoice&) = default;
};

// The windows and dialogs of the program that the commands open. The Qt view supplies them; tests
// supply scripted ones, and without any (the default) such commands do nothing.
class Views {
public:
    virtual ~Views() = default;
    virtual void quit() {}
    virtual void importPicture() {}
    virtual void exportFrames() {}
    virtual void playlistEditor() {}
    virtual void outputSettings() {}
    virtual void userGuide() {}
    virtual void shortcuts() {}
    // The virtual matrix window: there is one to show, and it is shown.
    [[nodiscard]] virtual bool hasVirtualMatrix() const { return false; }
    [[nodiscard]] virtual bool virtualMatrixShown() const { return false; }
    virtual void showVirtualMatrix(bool /*show*/) {}
    // The onion skin: how many frames back the grid shows faintly (0: none).
    [[nodiscard]] virtual int onionFrames() const { return 0; }
    [[nodiscard]] virtual int onionDepth() const { return 1; }
    virtual void setOnionFrames(int /*frames*/) {}
    // The frames of the scrolling-text and the generate dialogs; nothing when cancelled.
    virtual std::optional<std::vector<FrameBytes>> scrollingText() { return std::nullopt; }
    virtual std::optional<std::vector<FrameBytes>> generateFrames() { return std::nullopt; }
    // The message of the Show text dialog and how it looks; nothing when cancelled.
    virtual std::optional<LiveTextOptions> showText() { return std::nullopt; }
    // The frame duration dialog for the animation (the global speed's interval beside it) and the
    // loop sections dialog: what the user chose; nothing when cancelled.
    virtual std::optional<DurationChoice> frameDuration(const Animation& /*doc*/, int /*globalMs*/) {
        return std::nullopt;
    }
    virtual std::optional<std::vector<Section>> loopSections(const Animation& /*doc*/) {
        return std::nullopt;
    }
};

}  // namespace glint
