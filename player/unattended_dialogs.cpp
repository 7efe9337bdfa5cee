/*
 * Turns the window's message boxes into log lines, so an unattended player still reports what it
 * would have shown.
 */
#include "player/unattended_dialogs.h"

namespace glint {

void UnattendedDialogs::message(const std::string& title, const std::string& text, MessageIcon icon) {
    const bool trouble = icon == MessageIcon::Warning || icon == MessageIcon::Critical;
    // A title that is empty or a single space is dropped, leaving only the text; otherwise the
    // line reads "title: text".
    const std::string line = title.empty() || title == " " ? text : title + ": " + text;
    log_.say(trouble ? Level::Warning : Level::Info, line);
}

}  // namespace glint
