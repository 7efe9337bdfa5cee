#pragma once

// Pieces of a program's life beside MatrixStart (launch/matrix_start.h).

#include <functional>
#include <memory>

#include "core/edition.h"

class QSocketNotifier;

namespace glint {

class Form1;
class FrameFeed;
class Guardian;
class Port;
class PortLink;
class Scanner;

// The guardian's last act for the register port: the edition's Nulreg, through the guardian's
// own copy of the opened backend (the inherited ppdev descriptor, the port access of `direct`,
// the recording opened for appending).
void guardThePort(Guardian& guardian, Port& port, Edition edition);
// The guardian's last acts for the networked panels: a dark frame to each.
void guardTheFrameOutputs(Guardian& guardian, const FrameFeed& feed);

// Ctrl+Z: the scan stops after the row in progress, the registers are cleared and the networked
// panels darkened, the process stops; when it continues, output resumes if it was on.
void stopDark(Form1& form, Scanner* scanner, PortLink& link);

// Calls `lost` once, from the event loop, should the guardian end while the program runs (the
// matrix is then unguarded against kill -9). Null when there is no guardian to watch.
std::unique_ptr<QSocketNotifier> watchGuardian(const Guardian& guardian, std::function<void()> lost);

// What the program says then.
inline constexpr const char* kGuardianLost =
    "The guardian process has ended: should this program now be killed (kill -9, out of memory), the "
    "matrix would stay lit. Save your work and start the program again to be guarded again.";

}  // namespace glint
