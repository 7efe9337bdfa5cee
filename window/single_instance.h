#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "core/edition.h"

namespace glint {

// Refuses a second running copy of a program. The lock is a file in the user's runtime folder, or
// when that is unusable in a private folder of the user's cache (mode 0700); never in a shared
// folder. A copy that crashed leaves a lock whose process is gone, which the next copy takes over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFilePath);
    // True when this is the only running copy; the lock is then held until destruction.
    bool acquire();

    // The lock file of each program: each edition is refused only by a copy of itself. Empty when
    // the user has no private folder at all (then no copy is refused).
    static QString defaultLockPath(Edition edition);
    // A folder that only this user can enter: the runtime folder, else <cache>/glintboard.
    static QString privateFolder();
    // A real folder (not a symlink), owned by this user, closed to everyone else.
    static bool isPrivateFolder(const QString& dir);

private:
    std::unique_ptr<QLockFile> lock_;
};

// The refusal shown to a second copy.
inline constexpr const char* kSecondCopyTitle = "Attention!";
inline constexpr const char* kSecondCopyText = "Program already started!!!";

}  // namespace glint
