#pragma once

#include "port/link.h"

namespace glint {

// Clears the matrix registers when the program crashes (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT, SIGTRAP, SIGSYS), so that no row is left lit and overdriven; the crash then takes its
// usual course, and the guardian (port/guardian.h) clears once more when the process is gone.
//
// The handler runs in a process in an unknown state, perhaps on a thread that holds any lock, so
// it only makes raw system calls prepared at install time (CrashClear): ioctl on the ppdev
// descriptor, outb for direct port I/O, write on the recording's descriptor. In-process ports get
// nothing. It first stops every writer of the link, runs on an alternate stack (so that a stack
// overflow reaches it too) and within a bounded time: should a write block, SIGALRM ends the
// process after a few seconds and leaves the rest to the guardian.
void installCrashGuard(PortLink& link);
// Before the link goes away.
void removeCrashGuard();
// Gives the calling thread an alternate signal stack for the crash handler (the thread that
// installs the guard gets one then; the scan thread gets one as it attaches to the link).
void prepareCrashStack();

}  // namespace glint
