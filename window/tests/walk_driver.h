/*
 * Writes the walk's files, then runWalk steps a Window through a seeded 32-bit linear congruential
 * sequence, each number choosing a button click, timer ticks, undo, redo, drawing, a frame
 * command, a clock change or three Command25 clicks. Before each click the dialog answers it may
 * need are queued, and any left over are cleared so none reaches a later step. After the start and
 * after every step describe reduces the window to a short token of visible-button bits and a hash
 * of everything else shown. The result is one string, "start:" then a "token:description" pair per
 * step, which depends only on the edition, the seed, the step count, the files and how the window
 * responds.
 */
#pragma once

// Drives a window model through a long pseudo-random walk of commands, timer ticks, drawing, undo
// and redo, and describes after each step everything the window shows apart from the grid.

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ctl.h"
#include "core/layout.h"
#include "window/tests/window_fixture.h"

namespace glint::test {

// The folder is kept so describe can strip it from captions.
struct WalkFiles {
    std::string dir;
    std::vector<std::string> animations;  // 3, 49 and 52 frames
    std::string playlist;
};

// One line per cell, " 1 " or " 0 " with CRLF; global cell i is lit when i % 5 equals its frame
// number % 5, e.g. i = 0 lit, i = 1 unlit in frame 0, so the lit pattern shifts from frame to
// frame.
inline WalkFiles writeWalkFiles(const QString& dir) {
    WalkFiles files;
    files.dir = dir.toStdString();
    for (int frames : {3, 49, 52}) {
        std::string text;
        for (int i = 0; i < frames * kCells; ++i) text += (i % 5 == i / kCells % 5) ? " 1 \r\n" : " 0 \r\n";
        const QString path = QDir(dir).filePath(QStringLiteral("a%1.led").arg(frames));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.data(), static_cast<qint64>(text.size()));
        files.animations.push_back(path.toStdString());
    }
    const QString list = QDir(dir).filePath(QStringLiteral("show.pat"));
    QFile f(list);
    f.open(QIODevice::WriteOnly);
    // The playlist names a3 and a49 only; the 52-frame file is reached just through Load.
    f.write("a3\r\na49\r\n");
    files.playlist = list.toStdString();
    return files;
}

// 32-bit FNV-1a: each byte is xored in, then the product wraps modulo 2^32.
inline std::uint32_t fnv(const std::string& text) {
    std::uint32_t h = 2166136261U;
    for (unsigned char ch : text) h = (h ^ ch) * 16777619U;
    return h;
}

// Everything shown but the grid: the visible buttons as hex bits in the table's order, then a
// hash of the labels, the changing faces, the timers, the frame store and the run state.
inline std::string describe(const Window& w, const WalkFiles& files) {
    const Controls& c = w.c();
    std::string facets;
    std::uint64_t bits = 0;
    int bit = 0;
    // Thirty-five buttons, bit k for the k-th in this list; 35 bits fit the nine hex digits
    // printed below.
    for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                  19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 39}) {
        const Ctl id = commandButton(n);
        // Buttons the edition lacks count as hidden but still take their bit, so positions stay
        // the same across editions.
        if (c.has(id) && c.visible(id)) bits |= std::uint64_t{1} << bit;
        ++bit;
    }
    // Each part ends in "|" so neighbouring texts cannot run together into the same hash input.
    for (Ctl id : {Ctl::Label1, Ctl::Label2}) facets += c.caption(id) + "|";
    // Picture and tooltip of the buttons whose faces change, only where this edition has them.
    for (Ctl id : {Ctl::Command12, Ctl::Command19, Ctl::Command27, Ctl::Command33})
        if (c.has(id)) facets += std::to_string(static_cast<int>(c[id].picture)) + c[id].toolTip + "|";
    for (Ctl id : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5})
        if (c.has(id))
            facets += std::to_string(c.timerEnabled(id)) + "," + std::to_string(c.interval(id)) + "|";
    const WindowState& s = w.s();
    facets += std::to_string(s.doc.currentFrame()) + "/" + std::to_string(s.doc.frameCount()) + "|" +
              std::to_string(s.run.animationOn) + std::to_string(s.run.slideshowOn) +
              std::to_string(s.view.screenBlank) + std::to_string(s.lptOutputOn) + "|";
    // The caption names the files by their place in the walk's own folder.
    std::string caption = s.windowCaption;
    // Every occurrence is replaced, so the description does not depend on where the temporary
    // folder was made.
    for (std::size_t at; (at = caption.find(files.dir)) != std::string::npos;)
        caption.replace(at, files.dir.size(), "~");
    facets += caption + "|";
    const std::vector<std::uint8_t>& store = s.doc.frameStore();
    facets += std::to_string(fnv(std::string(store.begin(), store.end())));
    char out[32];
    // Nine hex digits, a dot and eight: 18 characters and the terminator, well inside 32.
    std::snprintf(out, sizeof out, "%09llx.%08x", static_cast<unsigned long long>(bits), fnv(facets));
    return out;
}

// One step of the walk: its token and what it does.
inline std::string step(Window& w, std::uint32_t r, const WalkFiles& files) {
    // Must stay equal to the list in describe so tokens C<n> match bit positions.
    static const int kButtons[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                   19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 39};
    constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];
    // 49 outcomes: 0..34 click a button, 35..48 the other steps; detail comes from r / 97, so it
    // varies apart from pick and chooses the file, cell or time.
    const int pick = static_cast<int>(r % (kButtonCount + 14));
    const std::uint32_t detail = r / 97;
    if (pick < kButtonCount) {
        const int n = kButtons[pick];
        // Load: detail % 4 of 0..2 picks one of the three animations, 3 cancels the chooser.
        if (n == 17) {
            if (detail % 4 == 3)
                w.dialogs.answers.emplace_back(std::nullopt);
            else
                w.dialogs.answers.emplace_back(files.animations[detail % 4]);
        }
        // Command20's chooser, if it asks, is cancelled, so the walk writes no file through it.
        if (n == 20) w.dialogs.answers.emplace_back(std::nullopt);
        // Slideshow: one detail in three cancels, the others start the playlist.
        if (n == 28)
            w.dialogs.answers.emplace_back(detail % 3 == 0 ? std::nullopt : std::optional(files.playlist));
        w.form.click(commandButton(n));
        w.dialogs.answers.clear();
        return "C" + std::to_string(n);
    }
    // Of the 14 remaining outcomes ticks take three, drawing two, the default case (13) the triple
    // click.
    switch (pick - kButtonCount) {
        case 0:
        case 1:
        case 2: {
            // A tick of whichever timer runs (ticks of a stopped timer change nothing).
            for (Ctl t : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) w.form.timerTick(t);
            return "T";
        }
        case 3:
            w.form.undo();
            return "U";
        case 4:
            w.form.redo();
            return "R";
        case 5:
        case 6:
            // Row from detail % 16, column from detail / 16 % 16, e.g. detail 37 draws row 5,
            // column 2.
            w.drawCell(static_cast<int>(detail % 16), static_cast<int>(detail / 16 % 16));
            return "D";
        case 7:
            w.form.execute(Cmd::InsertBlankFrame);
            return "FI";
        case 8:
            w.form.execute(Cmd::DuplicateFrame);
            return "FD";
        case 9:
            w.form.execute(Cmd::DeleteThisFrame);
            return "FX";
        case 10:
            w.form.execute(Cmd::MoveFrameEarlier);
            return "FE";
        case 11:
            w.form.execute(Cmd::MoveFrameLater);
            return "FL";
        case 12:
            // All fields from one detail, e.g. 100 gives 04:40:39.100.
            w.clock.set(static_cast<int>(detail % 24), static_cast<int>(detail % 60),
                        static_cast<int>(detail % 61), static_cast<int>(detail % 1000));
            return "K";
        default:
            for (int i = 0; i < 3; ++i) w.form.click(Ctl::Command25);
            return "A";
    }
}

// A fresh window of the edition each run, so walks never share state.
inline std::string runWalk(Edition edition, std::uint32_t seed, int steps, const WalkFiles& files) {
    Window w(edition);
    std::uint32_t state = seed * 2654435761U + 12345U;
    std::string out = "start:" + describe(w, files);
    for (int i = 0; i < steps; ++i) {
        // Only bits 8 to 31 go to step, since the low bits of a power-of-two congruential
        // generator repeat with short periods.
        state = state * 1664525U + 1013904223U;
        const std::string token = step(w, state >> 8, files);
        out += " " + token + ":" + describe(w, files);
    }
    return out;
}

}  // namespace glint::test
