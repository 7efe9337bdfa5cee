#pragma once

// Starting a program through the test driver, with a recording port, and reading the record.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/edition.h"

namespace glint::test {

struct RecordLine {
    unsigned port = 0;
    unsigned value = 0;
    bool operator==(const RecordLine&) const = default;
};

std::vector<RecordLine> readRecord(const std::string& path);
std::vector<RecordLine> nulregOf(Edition edition);
// True when the record ends with the edition's Nulreg.
bool endsWithNulreg(const std::vector<RecordLine>& record, Edition edition);

// A private folder for one test (runtime folder, record), removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What else a run is given.
struct RunExtras {
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> arguments;  // after --port record:...
    std::string stderrPath;              // where the program's stderr goes; the test's own when empty
};

// One run of the driver: `steps` as the driver takes them, the port recorded into `record`.
class ProgramRun {
public:
    ProgramRun(Edition edition, const std::string& steps, const std::string& record, const ScratchDir& dir,
               const RunExtras& extras = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits for the driver's "started"; false when the program ended first.
    bool waitStarted() { return waitFor("started"); }
    // Waits for a line that the driver prints; false when the program ended first.
    bool waitFor(const std::string& line);
    // A command for the driver's "commands" step, on its stdin.
    void command(const std::string& line) const;
    // Waits until the record holds more than `lines` lines (the scan is writing); false after a
    // generous bound.
    bool waitForRecordBeyond(std::size_t lines) const;
    void signal(int sig) const;
    // waitpid() status of the program (WUNTRACED: also a stop).
    int wait(bool untraced = false);
    // The status once the program has ended, or nothing when it still runs after a generous
    // bound (it was then killed): for a program that should end and may hang instead.
    std::optional<int> waitEnded();
    // Reaps every other process that the test adopted (the guardian); this process is their
    // subreaper.
    static void reapOrphans();
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    std::string record_;
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    bool done_ = false;
};

}  // namespace glint::test
