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
const Calls fromSudo = {"rtprio limit 10", "drop bounding set", "clear ambient",     "groups alice 1001",
                        "gid 1001",        "uid 1000",          "clear capabilities"};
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

// `direct` as root from sudo: ioperm first, then every privilege goes; the scan thread started
// afterwards writes with the inherited port access and asks for nothing.
TEST(DirectWithLeastPrivilege, PortAccessFirstThenNoCapabilityInAnyThread) {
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

void dropForRealAndCheckAThread() {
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
