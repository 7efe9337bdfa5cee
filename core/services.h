#pragma once

#include <optional>
#include <string>

namespace glint {

// Services that the window model asks for and never creates. The Qt view and the programs supply
// the real ones; tests supply scripted ones.

// A request for the standard open or save dialog. `filter` is in the program's own form: pairs of
// description and pattern, each ending with "|", e.g. "Animations (*.led)|*.led|".
struct FileRequest {
    std::string filter;
    std::string defaultSuffix;  // e.g. "led": appended by the save dialog to a name without one
    std::string initialName;
};

enum class MessageIcon { None, Information, Warning, Critical };

// The answers to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };
// The answers to the offer of work that a run left unsaved.
enum class RecoveryChoice { Restore, Discard };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen path (UTF-8), or nothing when the user cancels.
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
    // A modal message box with one OK button.
    virtual void message(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // The open animation has unsaved changes and `action` (e.g. "Load file", "Close") would drop
    // them: Save, Discard or Cancel.
    virtual SaveChoice askSaveChanges(const std::string& action) = 0;
    // A run ended without saving its work; `text` says what is there: Restore or Discard.
    virtual RecoveryChoice offerRecovery(const std::string& text) = 0;
};

// Local wall-clock time of day.
struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay now() = 0;
};

// Uniform pseudo-random numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The register reset of the matrix (Nulreg), as the handlers see the port.
class Registers {
public:
    virtual ~Registers() = default;
    virtual void nulreg() = 0;
};

}  // namespace glint
