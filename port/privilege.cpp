#include "port/privilege.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "port/realtime.h"

namespace glint {
namespace {

bool readId(const char* variable, unsigned& id) {
    const char* text = std::getenv(variable);
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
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
    if (!readId("SUDO_UID", invoker.uid) || !readId("SUDO_GID", invoker.gid)) return {};
    invoker.known = true;
    if (const char* name = std::getenv("SUDO_USER")) invoker.name = name;
    return invoker;
}

bool runsAsBareRoot(SystemCalls& sys, const Invoker& invoker) {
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
    if (root && invoker.known) {
        if (const int rc = sys.setGroups(invoker.name.c_str(), invoker.gid); rc != 0)
            return failed("groups", rc);
        if (const int rc = sys.setGid(invoker.gid); rc != 0) return failed("group id", rc);
        if (const int rc = sys.setUid(invoker.uid); rc != 0) return failed("user id", rc);
    }
    if (const int rc = sys.clearCapabilities(); rc != 0) return failed("capabilities", rc);
    return {};
}

}  // namespace glint
