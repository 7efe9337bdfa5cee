#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "editing/marquee.h"
#include "livetext/text_frames.h"

namespace glint {

class WatchedFiles;

// A message to show while it plays: its text with tokens, how it looks and moves, and how often
// it passes.
struct LiveTextOptions {
    QString message = QStringLiteral("{time}");
    TextLook look;
    int repeats = 0;  // passes to show before it is finished; 0: until stopped
    bool operator==(const LiveTextOptions&) const = default;
};

inline constexpr int kMostTextRepeats = 9999;

// What is wrong with the options in one sentence, or empty when they can be shown.
QString checkLiveText(const LiveTextOptions& options);

// The time the tokens read: the system's local time in the program, a fixed or stepped time in
// tests. Its time zone is the one {time}, {date} and {countdown} use.
using NowSource = std::function<QDateTime()>;

// A message being shown. Each tick the caller gives the time since it started (from a steady
// clock); the message's tokens are read again at the clock's now, and the frame follows the text
// and how far it has travelled. A text that changes while it passes (the time, a file) keeps its
// place. Rendering happens only when the text or the position changed, so a caller can send the
// frame on only when advance() says it changed.
class LiveText {
public:
    // Make it after the application, in a thread with an event loop (the GUI thread): the files
    // of {file:} tokens are watched there.
    explicit LiveText(LiveTextOptions options, NowSource now = &QDateTime::currentDateTime);
    ~LiveText();
    LiveText(const LiveText&) = delete;
    LiveText& operator=(const LiveText&) = delete;

    // Moves to `elapsed` after the start; true when the frame is another than before (the first
    // call always). Once finished it stays so and nothing changes.
    bool advance(std::chrono::milliseconds elapsed);

    [[nodiscard]] const FrameBytes& frame() const { return frame_; }
    // The repeat count has been reached: the text has left the matrix for the last time.
    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] std::int64_t passesDone() const { return passes_; }
    // The message with its tokens replaced, as the last advance drew it.
    [[nodiscard]] const QString& shownText() const { return text_; }
    [[nodiscard]] const LiveTextOptions& options() const { return options_; }

    // What is wrong with the message's tokens now (an unknown token, a missing file), for the
    // dialog to show.
    [[nodiscard]] const QStringList& problems() const { return problems_; }
    // The problems not told before, each once while it lasts (a file that goes missing again
    // after it was back is told again): for a log or a status line.
    QStringList takeNewProblems();

    // A new message (a line from standard input, a request) starts a fresh pass at `elapsed`,
    // with its repeat count from the start; the look stays.
    void setMessage(const QString& message, std::chrono::milliseconds elapsed);

private:
    LiveTextOptions options_;
    NowSource now_;
    std::unique_ptr<WatchedFiles> files_;
    QString text_;
    Bitmap strip_;
    std::int64_t period_ = kSide;
    std::int64_t origin_ = 0;     // pixels travelled when the message started
    std::int64_t passStart_ = 0;  // pixels from the origin to the start of this pass
    std::int64_t passes_ = 0;
    std::int64_t step_ = -1;  // the step the frame shows; -1 before the first advance
    FrameBytes frame_{};
    bool finished_ = false;
    QStringList problems_;
    QStringList told_;
};

}  // namespace glint
