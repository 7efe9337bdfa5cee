#pragma once

#include <string>

#include "core/services.h"

namespace glint {

// The window model's questions and messages, passed on to the program's own dialogs except while
// a request runs: then a message is kept for the reply instead of shown, no file dialog opens, and
// unsaved changes are discarded (a program without a user, the player) or keep the request from
// running (the window, whose user decides about them).
class DialogTap : public Dialogs {
public:
    enum class Unsaved { Discard, Refuse };
    static constexpr const char* kUnsavedRefusal =
        "the animation in the window has unsaved changes; save or discard them there first";

    DialogTap(Dialogs& inner, Unsaved unsaved) : inner_(inner), unsaved_(unsaved) {}

    // While a Capture lives, what the model says is kept. One at a time.
    class Capture {
    public:
        explicit Capture(DialogTap& tap) : tap_(tap) {
            tap_.capturing_ = true;
            tap_.said_.clear();
        }
        ~Capture() { tap_.capturing_ = false; }
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        // The first thing the model said while the capture lived; empty when nothing.
        [[nodiscard]] const std::string& said() const { return tap_.said_; }

    private:
        DialogTap& tap_;
    };

    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    SaveChoice askSaveChanges(const std::string& action) override;
    RecoveryChoice offerRecovery(const std::string& text) override { return inner_.offerRecovery(text); }

private:
    void keep(const std::string& text) {
        if (said_.empty()) said_ = text;
    }

    Dialogs& inner_;
    Unsaved unsaved_;
    bool capturing_ = false;
    std::string said_;
};

}  // namespace glint
