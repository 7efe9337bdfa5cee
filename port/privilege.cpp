/*
 * Gives up the privilege the program started with, once its ports are open. dropPrivileges acts
 * only as root or with capabilities. It first raises the real-time limit while it still can, then
 * clears the bounding and ambient sets. Under sudo it switches to the invoking user's groups,
 * group and user, in that order, and points the environment at that user's home; the capabilities
 * left are cleared last. Any other failed step ends the drop with a message naming that step; the
 * real-time limit and a bounding set refused with EPERM to a non-root program are the exceptions.
 */
#include "port/privilege.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "port/realtime.h"

namespace glint {
namespace {

bool readId(const char* variable, unsigned& id) {
    const char* text = std::getenv(variable);
    // An unset or empty variable counts as no sudo.
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    // The whole text must be decimal. Zero, which is root, is refused, and so is 0xFFFFFFFF, which
    // is -1 as an id.
    if (errno != 0 || *end != '\0' || value == 0 || value > 0xFFFFFFFEUL) return false;
    id = static_cast<unsigned>(value);
    return true;
}

std::string failed(const char* step, int rc) {
    return std::string("Cannot give up privilege (") + step + "): " + std::strerror(-rc);
}

}  // namespace

Invoker invokerFromEnvironment() {
    Invoker invoker;
    // Both ids are needed; if either is missing, the Invoker is returned unknown.
    if (!readId("SUDO_UID", invoker.uid) || !readId("SUDO_GID", invoker.gid)) return {};
    invoker.known = true;
    if (const char* name = std::getenv("SUDO_USER")) invoker.name = name;
    return invoker;
}

void useAccountEnvironment(const UserAccount& account) {
    // The variables are rewritten for the account so that files the program writes later land in
    // the user's folders, not root's.
    const std::string& home = account.home;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("USER", account.name.c_str(), 1);
    ::setenv("LOGNAME", account.name.c_str(), 1);
    for (const auto& [name, under] :
         {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
          std::pair{"XDG_STATE_HOME", "/.local/state"}, std::pair{"XDG_CACHE_HOME", "/.cache"}})
        ::setenv(name, (home + under).c_str(), 1);
    // An account without a runtime folder unsets the variable rather than keeping the one
    // inherited.
    if (account.runtimeDir.empty())
        ::unsetenv("XDG_RUNTIME_DIR");
    else
        ::setenv("XDG_RUNTIME_DIR", account.runtimeDir.c_str(), 1);
}

bool runsAsBareRoot(SystemCalls& sys, const Invoker& invoker) {
    // Root without sudo's variables has no user to drop to.
    return sys.effectiveUid() == 0 && !invoker.known;
}

std::string dropPrivileges(SystemCalls& sys, const Invoker& invoker) {
    const bool root = sys.effectiveUid() == 0;
    if (!root && !sys.hasCapabilities()) return {};
    // While privilege lasts, the limit on real-time priority is raised just far enough for the
    // scan thread to take it later without any. Where it cannot be, the scan asks RealtimeKit.
    sys.raiseRealtimeLimit(kScanPriority);
    // Without CAP_SETPCAP (a user given CAP_SYS_RAWIO on the program file) the bounding set stays;
    // the capabilities themselves are still cleared below.
    if (const int rc = sys.dropBoundingSet(); rc != 0 && (root || rc != -EPERM))
        return failed("bounding set", rc);
    if (const int rc = sys.clearAmbientCapabilities(); rc != 0) return failed("ambient set", rc);
    // Groups come before the group id, and the group id before the user id: once the user id
    // changes, the process can no longer change the other two.
    if (root && invoker.known) {
        UserAccount account;
        if (!sys.userAccount(invoker.uid, account))
            return "Cannot give up privilege: user " + std::to_string(invoker.uid) +
                   " (SUDO_UID) has no password entry, so its home folder is unknown";
        if (const int rc = sys.setGroups(invoker.name.c_str(), invoker.gid); rc != 0)
            return failed("groups", rc);
        if (const int rc = sys.setGid(invoker.gid); rc != 0) return failed("group id", rc);
        if (const int rc = sys.setUid(invoker.uid); rc != 0) return failed("user id", rc);
        useAccountEnvironment(account);
    }
    // Capabilities are cleared after the ids change, so a failure above still leaves them held and
    // is reported instead.
    if (const int rc = sys.clearCapabilities(); rc != 0) return failed("capabilities", rc);
    return {};
}

}  // namespace glint
