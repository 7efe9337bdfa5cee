#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QTimer>
#include <ctime>
#include <functional>
#include <string>

#include "player/log.h"
#include "player/player.h"
#include "player/schedule.h"

namespace glint {

// Plays what the schedule says, checking it every `interval`; reads the schedule file again when
// it changes and on request (SIGHUP). A schedule that does not read keeps the old one playing.
class ScheduleRunner {
public:
    using Now = std::function<std::time_t()>;

    ScheduleRunner(Player& player, Log& log, std::string path, Schedule schedule, Now now,
                   UtcOffset offset = localUtcOffset);

    // Plays what the schedule says at this moment, unless it plays already. With `anew`, it is
    // started again even so (its files read again).
    void check(bool anew = false);
    // Reads the schedule file again; false (said, the old schedule kept) when it does not read.
    // Then plays what the schedule says now; with `anew` even what plays already.
    bool reload(bool anew);
    // Checks every `interval` and reloads when the file changes.
    void start(std::chrono::milliseconds interval);
    [[nodiscard]] const Schedule& schedule() const { return schedule_; }

private:
    void fileMayHaveChanged();
    [[nodiscard]] QByteArray fileContent() const;

    Player& player_;
    Log& log_;
    std::string path_;
    Schedule schedule_;
    Now now_;
    UtcOffset offset_;
    bool started_ = false;
    int slot_ = -2;  // the slot that plays (-1 the default), none yet
    QByteArray content_;
    std::string reloadError_;  // the last reload's problem, said once
    QTimer checkTimer_;
    QTimer settleTimer_;
    QFileSystemWatcher watcher_;
};

}  // namespace glint
