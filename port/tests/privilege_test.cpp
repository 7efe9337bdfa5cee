// Giving up privilege once the port is open: through the system-call seam, and for real in a
// child process when the tests run as root.
#include "port/privilege.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "port/backends.h"
#include "port/link.h"
#include "port/scanner.h"
#include "port/tests/fake_system_calls.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

using Calls = std::vector<std::string>;

// The variables that a switch to the invoking user sets, put back as they were at the end.
class SavedEnvironment {
public:
    SavedEnvironment() {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    ~SavedEnvironment() {
        for (const char* name : kNames) ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

    static constexpr const char* kNames[] = {
        "HOME",          "USER",           "LOGNAME",        "XDG_CONFIG_HOME",
        "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}

struct DropCase {
    const char* name;
    unsigned euid;
    bool capabilities;
    Invoker invoker;
    std::string failing;
    int failingError;
    Calls calls;
    std::string error;
};

class GivingUpPrivilege : public ::testing::TestWithParam<DropCase> {};

TEST_P(GivingUpPrivilege, TakesEveryStepInOrder) {
    const DropCase& c = GetParam();
    const SavedEnvironment saved;
    FakeSystemCalls sys;
    sys.euid = c.euid;
    sys.capabilities = c.capabilities;
    sys.failing = c.failing;
    sys.failingError = c.failingError;
    EXPECT_EQ(dropPrivileges(sys, c.invoker), c.error);
    EXPECT_EQ(sys.calls, c.calls);
}

const Invoker alice{true, 1000, 1001, "alice"};
// The real-time limit is raised first, while privilege lasts.
const Calls fromSudo = {"rtprio limit 10",   "drop bounding set", "clear ambient", "account 1000",
                        "groups alice 1001", "gid 1001",          "uid 1000",      "clear capabilities"};
const Calls keepingIds = {"rtprio limit 10", "drop bounding set", "clear ambient", "clear capabilities"};

INSTANTIATE_TEST_SUITE_P(
    Cases, GivingUpPrivilege,
    ::testing::Values(
        DropCase{"UserWithoutPrivilegeIsLeftAlone", 1000, false, {}, "", 0, {}, ""},
        DropCase{"RootFromSudoBecomesTheInvoker", 0, true, alice, "", 0, fromSudo, ""},
        DropCase{"RootAllowedKeepsItsIdsButNoCapability", 0, true, {}, "", 0, keepingIds, ""},
        // A user given CAP_SYS_RAWIO on the program file cannot touch the bounding set.
        DropCase{"UserWithAFileCapability", 1000, true, {}, "drop bounding set", EPERM, keepingIds, ""},
        // Real-time priority is a wish: without it the scan asks RealtimeKit.
        DropCase{"UnraisedLimitIsNoReasonToStop", 1000, true, {}, "rtprio", EPERM, keepingIds, ""},
        DropCase{"RootThatCannotDropTheBoundingSetStops",
                 0,
                 true,
                 alice,
                 "drop bounding set",
                 EPERM,
                 {"rtprio limit 10", "drop bounding set"},
                 "Cannot give up privilege (bounding set): Operation not permitted"},
        DropCase{"AFailedUserSwitchStops", 0, true, alice, "uid", EAGAIN,
                 Calls(fromSudo.begin(), fromSudo.end() - 1),
                 "Cannot give up privilege (user id): Resource temporarily unavailable"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Under sudo the program keeps root's environment unless it is changed: the user's settings,
// recovery copy and single-copy lock would go to root's folders. After the switch they are the
// user's, from the password entry.
TEST(SwitchToTheInvoker, TakesTheUsersHomeAndFolders) {
    const SavedEnvironment saved;
    ::setenv("HOME", "/root", 1);
    ::setenv("USER", "root", 1);
    ::setenv("XDG_CONFIG_HOME", "/root/.config", 1);
    ::setenv("XDG_RUNTIME_DIR", "/run/user/0", 1);
    FakeSystemCalls sys;
    sys.euid = 0;
    sys.capabilities = true;
    ASSERT_EQ(dropPrivileges(sys, alice), "");
    const std::pair<const char*, const char*> expected[] = {
        {"HOME", "/home/alice"},
        {"USER", "alice"},
        {"LOGNAME", "alice"},
        {"XDG_CONFIG_HOME", "/home/alice/.config"},
        {"XDG_DATA_HOME", "/home/alice/.local/share"},
        {"XDG_STATE_HOME", "/home/alice/.local/state"},
        {"XDG_CACHE_HOME", "/home/alice/.cache"},
        {"XDG_RUNTIME_DIR", "/run/user/1000"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(env(name), value) << name;

    // Without a runtime folder of its own, none: Qt then makes a private one for the user.
    FakeSystemCalls noRuntime;
    noRuntime.euid = 0;
    noRuntime.account->runtimeDir.clear();
    ::setenv("XDG_RUNTIME_DIR", "/run/user/0", 1);
    ASSERT_EQ(dropPrivileges(noRuntime, alice), "");
    EXPECT_EQ(env("XDG_RUNTIME_DIR"), "(unset)");

    // A user without a password entry has no known home: the program stops before it switches.
    FakeSystemCalls unknown;
    unknown.euid = 0;
    unknown.account.reset();
    EXPECT_EQ(dropPrivileges(unknown, alice),
              "Cannot give up privilege: user 1000 (SUDO_UID) has no password entry, so its home folder is "
              "unknown");
    EXPECT_EQ(unknown.calls,
              (Calls{"rtprio limit 10", "drop bounding set", "clear ambient", "account 1000"}));
}

// `direct` as root from sudo: ioperm first, then every privilege goes; the scan thread started
// afterwards writes with the inherited port access and asks for nothing.
TEST(DirectWithLeastPrivilege, PortAccessFirstThenNoCapabilityInAnyThread) {
    const SavedEnvironment saved;
    FakeSystemCalls sys;
    sys.euid = 0;
    sys.capabilities = true;
    PortChoice choice = openPort("direct", sys);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    ASSERT_EQ(dropPrivileges(sys, alice), "");
    Calls expected = {"ioperm 888 3 1"};
    expected.insert(expected.end(), fromSudo.begin(), fromSudo.end());
    EXPECT_EQ(sys.calls, expected);
    EXPECT_FALSE(sys.capabilities);
    EXPECT_EQ(sys.euid, 1000u);

    PortLink link(*choice.port, Edition::Full);
    {
        Scanner scanner(link, fastScan());
        scanner.start();
        scanner.requestStop();
        scanner.waitUntilIdle();
    }
    EXPECT_EQ(sys.iopermCalls, 1);
}

struct EnvCase {
    const char* uid;
    const char* gid;
    bool known;
};

TEST(Invoker, ReadFromSudosVariables) {
    for (const EnvCase& c :
         {EnvCase{"1000", "1000", true}, EnvCase{"0", "0", false}, EnvCase{"abc", "1000", false},
          EnvCase{"1000", "", false}, EnvCase{nullptr, nullptr, false}}) {
        if (c.uid)
            ::setenv("SUDO_UID", c.uid, 1);
        else
            ::unsetenv("SUDO_UID");
        if (c.gid)
            ::setenv("SUDO_GID", c.gid, 1);
        else
            ::unsetenv("SUDO_GID");
        EXPECT_EQ(invokerFromEnvironment().known, c.known) << (c.uid ? c.uid : "(none)");
    }
    ::unsetenv("SUDO_UID");
    ::unsetenv("SUDO_GID");
}

// The fields of /proc/<path>/status that must all be zero, or name the invoking user.
bool statusIsUnprivileged(const std::string& path, const std::string& id) {
    std::ifstream in(path);
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find(':');
        const std::string key = line.substr(0, tab);
        std::string value = line.substr(tab + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        if (key == "CapInh" || key == "CapPrm" || key == "CapEff" || key == "CapBnd" || key == "CapAmb") {
            if (value != "0000000000000000") return false;
            ++checked;
        }
        if (key == "Uid" || key == "Gid") {
            if (value != id + "\t" + id + "\t" + id + "\t" + id) return false;
            ++checked;
        }
    }
    return checked == 7;
}

void dropForRealAndCheckAThread() {  // in a child process: its environment does not matter
    const Invoker nobody{true, 65534, 65534, ""};
    if (!dropPrivileges(systemCalls(), nobody).empty()) std::_Exit(2);
    bool threadClean = false;
    std::thread t([&] {
        threadClean =
            statusIsUnprivileged("/proc/self/task/" + std::to_string(::gettid()) + "/status", "65534");
    });
    t.join();
    std::_Exit(threadClean && statusIsUnprivileged("/proc/self/status", "65534") ? 0 : 1);
}

TEST(RealPrivilegeDeathTest, RootFromSudoEndsAsTheUserWithNoCapability) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts a thread
    EXPECT_EXIT(dropForRealAndCheckAThread(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace glint::test
