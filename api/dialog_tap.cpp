/*
 * Routes each dialog call either to the wrapped dialogs or, while capturing_ is set by a Capture,
 * answers it without showing anything.
 */
#include "api/dialog_tap.h"

namespace glint {

std::optional<std::string> DialogTap::openFile(const FileRequest& request) {
    if (capturing_) return std::nullopt;
    return inner_.openFile(request);
}

std::optional<std::string> DialogTap::saveFile(const FileRequest& request) {
    if (capturing_) return std::nullopt;
    return inner_.saveFile(request);
}

void DialogTap::message(const std::string& title, const std::string& text, MessageIcon icon) {
    if (capturing_)
        keep(text);
    else
        inner_.message(title, text, icon);
}

SaveChoice DialogTap::askSaveChanges(const std::string& action) {
    if (!capturing_) return inner_.askSaveChanges(action);
    if (unsaved_ == Unsaved::Discard) return SaveChoice::Discard;
    // In Refuse mode the refusal text becomes said() unless an earlier message was kept, and
    // Cancel stops the action.
    keep(kUnsavedRefusal);
    return SaveChoice::Cancel;
}

}  // namespace glint
