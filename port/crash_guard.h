#pragma once

#include "port/link.h"

namespace glint {

// Clears the matrix registers when the program crashes (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT, SIGTRAP, SIGSYS), so that no row is left lit and overdriven; the crash then takes its usual
// course. Best effort: the process is in an unknown state by then.
void installCrashGuard(PortLink& link);
// Before the link goes away.
void removeCrashGuard();

}  // namespace glint
