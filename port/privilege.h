#pragma once

#include <string>

#include "port/system_calls.h"

namespace glint {

// The user who started the program through sudo (SUDO_UID, SUDO_GID, SUDO_USER).
struct Invoker {
    bool known = false;
    unsigned uid = 0;
    unsigned gid = 0;
    std::string name;  // for the supplementary groups; may be empty
};

// From the environment; unknown when the variables are missing, not numbers, or name root.
Invoker invokerFromEnvironment();

// True when the program runs as root with no invoking user to return to: it then refuses to
// start unless it was told --allow-root.
bool runsAsBareRoot(SystemCalls& sys, const Invoker& invoker);

// Gives up every privilege once the port is open, before any thread starts (threads inherit the
// port access and nothing else). First the limit on real-time priority is raised to the scan's
// (a failure is no reason to stop); then the bounding set, the ambient set, then, as root with an
// invoking user, the groups and ids of that user and that user's environment (see below), and
// last the effective, permitted and inheritable capabilities. A process without privilege is left
// as it is. Returns an empty string, or why privilege could not be given up (the program must
// not go on then).
std::string dropPrivileges(SystemCalls& sys, const Invoker& invoker);

// The environment of `account` after a switch from root: HOME, USER and LOGNAME from its password
// entry, the XDG folders under that home, and its runtime folder (unset when it has none), so
// that settings, the recovery copy and the single-copy lock are the user's, not root's.
void useAccountEnvironment(const UserAccount& account);

}  // namespace glint
