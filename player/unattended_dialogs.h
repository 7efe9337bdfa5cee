#pragma once

#include "core/services.h"
#include "player/log.h"

namespace glint {

// The questions of the window model, answered without a user: no file is ever chosen, unsaved
// changes are discarded (the player never edits, so there is nothing of the user's to lose) and
// work left by a crashed window is not restored. What the window would say in a message box goes
// to the log: warnings and errors as warnings, the rest as information.
class UnattendedDialogs : public Dialogs {
public:
    explicit UnattendedDialogs(Log& log) : log_(log) {}
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    SaveChoice askSaveChanges(const std::string&) override { return SaveChoice::Discard; }
    RecoveryChoice offerRecovery(const std::string&) override { return RecoveryChoice::Discard; }

private:
    Log& log_;
};

}  // namespace glint
