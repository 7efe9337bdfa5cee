#pragma once

#include <cstdint>

namespace glint {

// When each row's pause ends. Rows follow each other on a fixed schedule, one row time apart, so a
// row that starts a little late is lit a little shorter and the passes keep their rate. A row
// that would be left less than half its time (the thread was held up) starts the schedule again
// from now: rows are never squeezed together to catch up.
class RowSchedule {
public:
    explicit RowSchedule(std::int64_t rowNs) : rowNs_(rowNs) {}

    // The end of the pause of a row whose writes are done at `nowNs`.
    std::int64_t next(std::int64_t nowNs) {
        std::int64_t deadline = lastNs_ + rowNs_;
        if (!started_ || deadline - nowNs < rowNs_ / 2) deadline = nowNs + rowNs_;
        started_ = true;
        lastNs_ = deadline;
        return deadline;
    }
    // The next row starts a new schedule (after the scan was idle).
    void restart() { started_ = false; }

private:
    std::int64_t rowNs_;
    std::int64_t lastNs_ = 0;
    bool started_ = false;
};

}  // namespace glint
