#pragma once

#include <QSocketNotifier>
#include <functional>
#include <string>

namespace glint {

// The lines of a descriptor (standard input) as they come, from the event loop: each complete
// line, without its line end (a CR before the LF goes too), to `line`; `ended` once the other end
// is closed, after a last line without a line end.
class InputLines {
public:
    InputLines(int fd, std::function<void(const std::string&)> line, std::function<void()> ended);

private:
    void readAvailable();

    int fd_;
    std::function<void(const std::string&)> line_;
    std::function<void()> ended_;
    std::string pending_;
    QSocketNotifier notifier_;
};

}  // namespace glint
