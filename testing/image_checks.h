#pragma once

// What picture import promises for any file whatever: a clear refusal and no frames, or frames
// and no problem. It is driven through importImageFile, the function that glintboard-convert and
// the Import dialog use, reading the bytes from a file as they do. The fuzz target traps on a
// broken promise (and on any undefined behaviour, through the sanitizers); the seed test of the
// imaging folder runs its seed files through the same check.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/image_import.h"

namespace glint::fuzzcheck {

// A file in memory that holds each input in turn, named through /proc/self/fd.
class InputFile {
public:
    InputFile() : fd_(::memfd_create("picture", MFD_CLOEXEC)) {}
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The path of the file now holding `data`, or empty when it could not be written.
    QString hold(const std::uint8_t* data, std::size_t size) {
        if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) return {};
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return {};
            done += static_cast<std::size_t>(n);
        }
        return QString::fromStdString("/proc/self/fd/" + std::to_string(fd_));
    }

private:
    int fd_;
};

// Returns nullptr when every promise holds, else what broke.
inline const char* checkImageImport(InputFile& file, const std::uint8_t* data, std::size_t size) {
    const QString path = file.hold(data, size);
    if (path.isEmpty()) return nullptr;  // no room for the input: nothing to say about import
    const ImportedFrames imported = importImageFile(path, ConvertOptions{});
    if (!imported.problem.empty()) return imported.frames.empty() ? nullptr : "refused with frames";
    if (imported.frames.empty()) return "accepted without frames";
    if (imported.frames.size() > static_cast<std::size_t>(ImportLimits{}.maxFrames)) return "too many frames";
    for (const FrameBytes& frame : imported.frames)
        for (const std::uint8_t cell : frame)
            if (cell > 1) return "a cell neither lit nor dark";
    return nullptr;
}

}  // namespace glint::fuzzcheck
