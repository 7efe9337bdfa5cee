#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/edition.h"

namespace glint {

// The recovery copy: the unsaved animation written as a .led file to the user's data folder, one
// per edition, so that work survives a crash, kill -9 or a power cut. The next start offers it.
class RecoveryFile {
public:
    explicit RecoveryFile(QString path) : path_(std::move(path)) {}

    // <the user's data folder of this program>/recovery-full.led or recovery-anim.led.
    static QString defaultPath(Edition edition);

    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] bool exists() const;
    // Writes the cells whole or not at all (a temporary file replaces the copy); the problem, or
    // an empty text.
    std::string write(const std::vector<std::uint8_t>& cells) const;
    void remove() const;

private:
    QString path_;
};

}  // namespace glint
