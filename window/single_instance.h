#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "core/edition.h"

namespace glint {

// Refuses a second running copy of a program. The lock is a file in the user's runtime folder; a
// copy that crashed leaves a lock whose process is gone, which the next copy takes over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFilePath);
    // True when this is the only running copy; the lock is then held until destruction.
    bool acquire();

    // The lock file of each program: each edition is refused only by a copy of itself.
    static QString defaultLockPath(Edition edition);

private:
    std::unique_ptr<QLockFile> lock_;
};

// The refusal shown to a second copy.
inline constexpr const char* kSecondCopyTitle = "Attention!";
inline constexpr const char* kSecondCopyText = "Program already started!!!";

}  // namespace glint
