/*
 * Keeps the player on what the schedule names for the current moment and follows edits to the
 * schedule file. A repeating timer calls check. File and folder events from the watcher restart a
 * single-shot settle timer; when it fires, the file's bytes are compared with the last ones read,
 * and reload is called only when they differ. reload swaps in the new schedule only when it reads,
 * then calls check.
 */
#include "player/schedule_runner.h"

#include <QFile>
#include <QFileInfo>

#include "player/schedule_file.h"

namespace glint {
namespace {

// Slot -1 is the default; any other index names the slot by the line of its table.
std::string slotName(const Schedule& schedule, int slot) {
    if (slot < 0) return "the default";
    return "the slot of line " + std::to_string(schedule.slots[static_cast<std::size_t>(slot)].line);
}

// Editors save in steps (write a copy, rename it over the file): the file is read once it has
// been quiet this long.
constexpr int kSettleMs = 200;

}  // namespace

ScheduleRunner::ScheduleRunner(Player& player, Log& log, std::string path, Schedule schedule, Now now,
                               UtcOffset offset)
    : player_(player),
      log_(log),
      path_(std::move(path)),
      schedule_(std::move(schedule)),
      now_(std::move(now)),
      offset_(std::move(offset)) {
    // The bytes at construction count as read, so an event that leaves them unchanged does not
    // reload.
    content_ = fileContent();
    settleTimer_.setSingleShot(true);
    QObject::connect(&settleTimer_, &QTimer::timeout, [this] { fileMayHaveChanged(); });
    QObject::connect(&checkTimer_, &QTimer::timeout, [this] { check(); });
    // Each event restarts the single-shot timer, so a burst of events less than 200 ms apart ends
    // in one read.
    const auto changed = [this] { settleTimer_.start(kSettleMs); };
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, changed);
}

void ScheduleRunner::start(std::chrono::milliseconds interval) {
    const QFileInfo info(QString::fromStdString(path_));
    watcher_.addPath(info.absolutePath());  // a file replaced by another is seen through its folder
    watcher_.addPath(info.absoluteFilePath());
    checkTimer_.start(interval);
    check();
}

void ScheduleRunner::check(bool anew) {
    const LocalMoment moment = scheduleMoment(now_(), offset_);
    const int slot = activeSlot(schedule_, moment);
    const Show& show = showAt(schedule_, moment);
    // When the same thing still plays, only the brightness is updated, so moving between slots
    // with the same show neither restarts playback nor logs.
    if (started_ && !anew && show.samePlay(player_.showing())) {
        if (show.brightness != player_.showing().brightness) player_.setBrightness(show.brightness);
        slot_ = slot;
        return;
    }
    started_ = true;
    // Logged only on a change of slot or a forced replay; slot_ starts at -2, so the first check
    // always logs.
    if (slot != slot_ || anew) log_.info("now " + slotName(schedule_, slot) + ": " + describe(show));
    slot_ = slot;
    player_.play(show);
}

bool ScheduleRunner::reload(bool anew) {
    // Read before parsing: if the file changes in between, content_ holds the older bytes and the
    // next settle reloads again.
    const QByteArray content = fileContent();
    ScheduleRead read = readScheduleFile(path_);
    if (!read.schedule) {
        // Said once until the file reads again, however often it is saved meanwhile.
        if (reloadError_ != "reload:" + read.error) log_.forget(reloadError_);
        reloadError_ = "reload:" + read.error;
        log_.once(reloadError_, Level::Error,
                  "the schedule was not read again, the one before stays: " + read.error);
        return false;
    }
    log_.forget(reloadError_);
    reloadError_.clear();
    // content_ changes only on success, so a broken file keeps differing from it and each later
    // change is tried again.
    content_ = content;
    schedule_ = std::move(*read.schedule);
    log_.info("the schedule " + path_ + " was read again");
    check(anew);
    return true;
}

QByteArray ScheduleRunner::fileContent() const {
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One byte past the limit is read so that a file grown beyond it still compares as different.
    return file.read(kMaxScheduleBytes + 1);
}

void ScheduleRunner::fileMayHaveChanged() {
    const QFileInfo info(QString::fromStdString(path_));
    if (info.exists() && !watcher_.files().contains(info.absoluteFilePath()))
        watcher_.addPath(info.absoluteFilePath());  // it was replaced: watch the new one
    if (fileContent() == content_) return;
    reload(false);
}

}  // namespace glint
