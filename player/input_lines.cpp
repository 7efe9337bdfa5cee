/*
 * Splits a descriptor's bytes into lines from the event loop. Each notifier activation reads once
 * into pending_, passes on every complete line and keeps the unfinished tail. End of input or a
 * read error flushes the tail as a last line and runs ended.
 */
#include "player/input_lines.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace glint {
namespace {

// A line longer than this is cut: a stream without line ends cannot grow without bound.
constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

}  // namespace

InputLines::InputLines(int fd, std::function<void(const std::string&)> line, std::function<void()> ended)
    : fd_(fd), line_(std::move(line)), ended_(std::move(ended)), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readAvailable(); });
}

void InputLines::readAvailable() {
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    // Nothing was read this time; the notifier stays on and fires again.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        notifier_.setEnabled(false);
        if (!pending_.empty()) line_(pending_);
        pending_.clear();
        if (ended_) ended_();
        return;
    }
    pending_.append(buffer.data(), static_cast<std::size_t>(n));
    std::size_t start = 0;
    // With pending_ holding ab, LF, cd: ab goes out, start becomes 3, and cd is kept for the next
    // read.
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n', start)) {
        std::string line = pending_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line_(line);
        start = end + 1;
    }
    pending_.erase(0, start);
    // Past the limit, the first 65536 bytes go out as one line and the rest of the tail is
    // dropped.
    if (pending_.size() > kLongestLine) {
        line_(pending_.substr(0, kLongestLine));
        pending_.clear();
    }
}

}  // namespace glint
