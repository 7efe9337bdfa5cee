#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

#include "core/state.h"

namespace glint::imagingtest {

// Frames with something in every corner and edge, and a blank and a full one among them.
inline std::vector<FrameBytes> sampleFrames(int count = 6, unsigned seed = 7) {
    std::vector<FrameBytes> frames(static_cast<std::size_t>(count));
    std::mt19937 random(seed);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (f == 1) continue;  // blank
        for (auto& cell : frames[f]) cell = f == 2 ? 1 : static_cast<std::uint8_t>(random() % 2);
        frames[f][cellIndex(0, 0)] = frames[f][cellIndex(15, 15)] = 1;
    }
    return frames;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace glint::imagingtest
