#include "launch/matrix_start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "launch/exit_paths.h"
#include "launch/program_parts.h"
#include "port/crash_guard.h"
#include "window/form1.h"

namespace glint {

MatrixStart::MatrixStart(std::string programName, Edition edition, SystemCalls& sys)
    : programName_(std::move(programName)),
      edition_(edition),
      sys_(sys),
      invoker_(invokerFromEnvironment()) {}

MatrixStart::~MatrixStart() {
    if (!started_) return;
    clearExitHook();
    removeCrashGuard();
}

bool MatrixStart::refusesRoot(bool allowRoot) const {
    if (allowRoot || !runsAsBareRoot(sys_, invoker_)) return false;
    std::fprintf(stderr,
                 "%s: refusing to run as root. Start it as your own user (add yourself to group lp "
                 "for /dev/parportN), through sudo (it returns to you once the port is open), or "
                 "pass --allow-root.\n",
                 programName_.c_str());
    return true;
}

bool MatrixStart::openPrivileged(const std::vector<std::string>& portNames) {
    PortRequests read = parsePortRequests(portNames);
    if (!read.error.empty()) {
        error_ = read.error;
        return false;
    }
    // Privilege serves the ports only: the lock of each physical port (one program per port,
    // whichever backend and program names it) and the hardware ports are opened with it; every
    // other path is opened after it is given up, as the user.
    for (const PortRequest& request : read.requests) {
        portLocks_.push_back(PortLock::acquire(request));
        if (!portLocks_.back().error().empty()) {
            error_ = portLocks_.back().error();
            return false;
        }
    }
    opener_.emplace(std::move(read.requests), sys_);
    if (!opener_->openPrivileged()) {
        error_ = opener_->error();
        return false;
    }
    return true;
}

bool MatrixStart::giveUpPrivilege() {
    const std::string error = dropPrivileges(sys_, invoker_);
    if (error.empty()) return true;
    std::fprintf(stderr, "%s: %s\n", programName_.c_str(), error.c_str());
    return false;
}

bool MatrixStart::openTheRest() {
    if (!opener_->openTheRest()) {
        error_ = opener_->error();
        return false;
    }
    outputs_ = opener_->take();
    return true;
}

void MatrixStart::startOutputs(const PixelMapping& mapping, bool guardian) {
    feed_.emplace(std::move(outputs_.frames), mapping);
    // From here on no signal ends the program without clearing the registers.
    installSignalHandlers();
    if (guardian && (outputs_.hardware || !feed_->empty())) {
        if (outputs_.hardware) guardThePort(guardian_, *outputs_.port, edition_);
        guardTheFrameOutputs(guardian_, *feed_);
        if (!guardian_.start())
            std::fprintf(stderr, "%s: no guardian process (%s): kill -9 would leave the matrix lit\n",
                         programName_.c_str(), std::strerror(errno));
    }
    link_.emplace(*outputs_.port, edition_);
    installCrashGuard(*link_);
    started_ = true;
    setExitHook([this] { shutDown(); });
}

void MatrixStart::startScan(const ScanOptions& options) {
    if (outputs_.scans) scanner_.emplace(*link_, options);  // only a register port is scanned
}

void MatrixStart::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (form_)
        form_->unload();
    else
        link_->close();
    guardian_.endedCleanly();
}

}  // namespace glint
