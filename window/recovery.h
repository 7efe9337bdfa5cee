#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/edition.h"
#include "core/timing.h"

namespace glint {

// The recovery copy: the unsaved animation written as a .led file to the user's data folder, one
// per edition, so that work survives a crash, kill -9 or a power cut. The next start offers it.
// Beside it, the name of the animation's own file (when it has one), so that restored work is
// saved back where it came from. Only the user can read them: the folder is 0700, the files 0600.
class RecoveryFile {
public:
    explicit RecoveryFile(QString path) : path_(std::move(path)) {}

    // <the user's data folder of this program>/recovery-full.led or recovery-anim.led, that is
    // ~/.local/share/glintboard/glintboard/recovery-full.led and
    // ~/.local/share/glintboard/glintboard_anim/recovery-anim.led.
    static QString defaultPath(Edition edition);

    [[nodiscard]] const QString& path() const { return path_; }
    // The file that keeps the animation's own file name.
    [[nodiscard]] QString namePath() const { return path_ + ".name"; }
    [[nodiscard]] bool exists() const;
    // Writes the cells, and the animation's own file name (empty: none), whole or not at all (a
    // temporary file replaces the copy); the problem, or an empty text. An animation with timing
    // is kept as .glint text, which the copy's reader knows by its first line.
    std::string write(const std::vector<std::uint8_t>& cells, const std::string& fileName,
                      const Timing& timing = {}) const;
    // The animation's own file name kept with the copy; empty when it had none.
    [[nodiscard]] std::string fileName() const;
    void remove() const;
    // Moves an unreadable copy out of the way (beside it, as ...led.unreadable), so that it is not
    // offered again and nothing is lost; the name it now has.
    [[nodiscard]] QString setAside() const;

private:
    QString path_;
};

}  // namespace glint
