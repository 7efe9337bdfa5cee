#pragma once

#include <optional>
#include <vector>

#include "core/document.h"
#include "livetext/live_text.h"

namespace glint {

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
};

}  // namespace glint
