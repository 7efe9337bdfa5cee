#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/edition.h"
#include "launch/outputs.h"
#include "port/frame_feed.h"
#include "port/guardian.h"
#include "port/link.h"
#include "port/port_lock.h"
#include "port/privilege.h"
#include "port/scanner.h"

namespace glint {

class Form1;

// The part of a program's life that every program driving the matrix shares, the window programs
// and the player alike, in the order it must happen:
//
//   refusesRoot        before anything, a process of root that may not stay root is refused;
//   openPrivileged     every --port read, each physical port locked and the hardware ports
//                      opened with whatever privilege the program started with, which is then
//                      given up (before Qt or any thread starts);
//   openTheRest        as the user: recordings, the virtual matrix, the networked panels;
//   startOutputs       the feed of the networked panels, the signal handlers, the guardian, the
//                      port link with its crash guard and the exit hook: from here on no way of
//                      ending leaves the matrix lit;
//   startScan          once Qt runs, the scan of a register port;
//   attach             the window model whose unload() is the shut-down from then on.
//
// shutDown() is the one shut-down that every way out goes through; the destructor removes the
// exit hook and the crash guard.
class MatrixStart {
public:
    MatrixStart(std::string programName, Edition edition, SystemCalls& sys);
    ~MatrixStart();
    MatrixStart(const MatrixStart&) = delete;
    MatrixStart& operator=(const MatrixStart&) = delete;

    // True when the program runs as root with no invoking user to return to and `allowRoot` is
    // false; the refusal has then been said on stderr.
    [[nodiscard]] bool refusesRoot(bool allowRoot) const;
    // False with error() set at the first --port value that is not one, the first port that is
    // locked by another program or cannot be opened. True once privilege is given up.
    bool openPrivileged(const std::vector<std::string>& portNames);
    // Gives up privilege; safe to call again. False when it could not (said on stderr).
    bool giveUpPrivilege();
    // False with error() set at the first output that cannot be opened.
    bool openTheRest();
    [[nodiscard]] const std::string& error() const { return error_; }
    // What opening said that is worth saying once (a virtual matrix chosen by auto, a panel
    // whose name is not found yet).
    [[nodiscard]] const std::vector<std::string>& notices() const { return outputs_.notices; }

    // `guardian`: false runs without the guardian process (tests of the program's own shut-down).
    // A guardian that cannot start is said on stderr.
    void startOutputs(const PixelMapping& mapping, bool guardian);
    void startScan(const ScanOptions& options);
    void attach(Form1& form) { form_ = &form; }
    // The scan stops at once, Nulreg, the port is closed, the networked panels get a dark frame,
    // the guardian is told. Safe to call more than once.
    void shutDown();

    [[nodiscard]] const OpenedOutputs& outputs() const { return outputs_; }
    [[nodiscard]] PortLink& link() { return *link_; }
    // Null when no networked panel was named.
    [[nodiscard]] FrameFeed* feed() { return feed_ && !feed_->empty() ? &*feed_ : nullptr; }
    [[nodiscard]] Scanner* scanner() { return scanner_ ? &*scanner_ : nullptr; }
    [[nodiscard]] const Guardian& guardian() const { return guardian_; }

private:
    std::string programName_;
    Edition edition_;
    SystemCalls& sys_;
    Invoker invoker_;
    std::string error_;
    std::vector<PortLock> portLocks_;
    std::optional<OutputOpener> opener_;
    OpenedOutputs outputs_;
    std::optional<FrameFeed> feed_;
    Guardian guardian_;
    std::optional<PortLink> link_;
    std::optional<Scanner> scanner_;
    Form1* form_ = nullptr;
    bool started_ = false;
    bool shutDown_ = false;
};

}  // namespace glint
