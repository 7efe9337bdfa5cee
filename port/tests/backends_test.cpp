// Opening the backends through a stand-in for the system calls, and what reaches the hardware.
#include "port/backends.h"

#include <gtest/gtest.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "port/hardware_ports.h"
#include "port/link.h"
#include "port/scanner.h"
#include "port/tests/fake_system_calls.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

// A zero error means that step succeeds; ioctlFailing names the ioctl request (as the fake records
// it) that fails with ioctlError, or is null when none fails.
struct FailureCase {
    const char* name;
    std::string portName;
    int nodeError;  // looking the device up fails
    int openError;  // opening it fails
    const char* ioctlFailing;
    int ioctlError;
    int iopermError;
    std::string message;
};

class PortFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PortFailures, SayWhichPortAndWhy) {
    const FailureCase& c = GetParam();
    // Each field arms one failure in the fake; together they set where opening stops.
    FakeSystemCalls sys;
    sys.nodeError = c.nodeError;
    sys.openError = c.openError;
    if (c.ioctlFailing) sys.ioctlErrors[c.ioctlFailing] = c.ioctlError;
    sys.iopermError = c.iopermError;
    const PortChoice choice = openPort(c.portName, sys);
    EXPECT_EQ(choice.error, c.message);
    EXPECT_EQ(choice.port, nullptr);
    // A device that was opened is closed again.
    const auto opens =
        std::count_if(sys.calls.begin(), sys.calls.end(), [](auto& s) { return s.rfind("open", 0) == 0; });
    const auto closes =
        std::count_if(sys.calls.begin(), sys.calls.end(), [](auto& s) { return s.rfind("close", 0) == 0; });
    // When open itself fails no descriptor exists, so nothing is closed; otherwise every open is
    // matched by a close, zero for zero when the lookup already failed.
    EXPECT_EQ(closes, c.openError == 0 ? opens : 0);
}

// Each case is named after its name field. ENOENT on the lookup and ENXIO on the open give the
// same message; auto reports a permission error on /dev/parport0 instead of falling back; ENXIO on
// PPCLAIM adds the lp hint, EBUSY does not; ioperm's EPERM and ENOSYS get their own reasons; a bad
// base and an unknown backend are refused without the "Cannot open" prefix.
INSTANTIATE_TEST_SUITE_P(
    Messages, PortFailures,
    ::testing::Values(
        FailureCase{"NoSuchDevice", "/dev/parport3", ENOENT, 0, nullptr, 0, 0,
                    "Cannot open the parallel port /dev/parport3: no such device"},
        FailureCase{"NoHardwareBehindTheDevice", "/dev/parport0", 0, ENXIO, nullptr, 0, 0,
                    "Cannot open the parallel port /dev/parport0: no such device"},
        FailureCase{
            "PermissionDenied", "/dev/parport0", 0, EACCES, nullptr, 0, 0,
            "Cannot open the parallel port /dev/parport0: permission denied \u2014 add the user to group lp"},
        FailureCase{
            "AutoReportsPermissionToo", "auto", 0, EACCES, nullptr, 0, 0,
            "Cannot open the parallel port /dev/parport0: permission denied \u2014 add the user to group lp"},
        FailureCase{"BusyOnClaim", "/dev/parport1", 0, 0, "PPCLAIM", EBUSY, 0,
                    "Cannot open the parallel port /dev/parport1: port busy \u2014 another program holds it"},
        FailureCase{
            "ClaimRefusedWhileTheLpDriverHoldsThePort", "/dev/parport0", 0, 0, "PPCLAIM", ENXIO, 0,
            "Cannot open the parallel port /dev/parport0: port busy: another program or the printer "
            "driver (lp) holds /dev/parport0 \u2014 if it is lp, unload it with \"sudo modprobe -r lp\""},
        FailureCase{"BusyOnExclusive", "/dev/parport0", 0, 0, "PPEXCL", EBUSY, 0,
                    "Cannot open the parallel port /dev/parport0: port busy \u2014 another program holds it"},
        FailureCase{"NoIoPermission", "direct", 0, 0, nullptr, 0, EPERM,
                    "Cannot open the parallel port direct: no I/O permission for direct access (needs "
                    "CAP_SYS_RAWIO)"},
        FailureCase{
            "NoIopermInTheKernel", "direct:378", 0, 0, nullptr, 0, ENOSYS,
            "Cannot open the parallel port direct:378: no I/O permission for direct access (this kernel "
            "offers no ioperm)"},
        FailureCase{"BadBase", "direct:xyz", 0, 0, nullptr, 0, 0,
                    "\"direct:xyz\": the base address must be a port number in hex from 1 to FFFD (e.g. "
                    "direct:0x378)"},
        FailureCase{"UnknownBackend", "lpt1", 0, 0, nullptr, 0, 0,
                    "Unknown port \"lpt1\": use auto, /dev/parportN, direct[:BASE], virtual, record:FILE, "
                    "ddp:HOST[:PORT] or ola[:UNIVERSE[:RPCPORT]]"}),
    [](const auto& c) { return std::string(c.param.name); });

// A device path names something other than a parallel port: it is refused without being opened,
// whatever privilege the program holds (opening a disk, a terminal or a watchdog may do harm).
TEST(Ppdev, OpensOnlyTheCharacterDeviceOfAParallelPort) {
    // node is what lstat reports for path; says is the reason expected in the message.
    struct Case {
        const char* path;
        FileNode node;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/sda", {S_IFBLK, 8}, "it is a block device"},
        {"/dev/watchdog", {S_IFCHR, 10}, "it is the device of another driver (major 10)"},
        {"/dev/parport0", {S_IFLNK, 0}, "it is a symbolic link"},
        {"/dev/shm/x", {S_IFREG, 0}, "it is a regular file"},
        {"/dev/pts", {S_IFDIR, 0}, "it is a folder"},
    };
    // Each path gets a fresh fake, so the only recorded call shows that nothing was opened.
    for (const Case& c : cases) {
        FakeSystemCalls sys;
        sys.nodes[c.path] = c.node;
        const PortChoice choice = openPort(c.path, sys);
        EXPECT_EQ(choice.port, nullptr) << c.path;
        EXPECT_EQ(choice.error, std::string("Cannot open the parallel port ") + c.path + ": " + c.says +
                                    "; only a parallel port device (major 99, e.g. /dev/parport0) is opened, "
                                    "and this was not")
            << c.path;
        EXPECT_EQ(sys.calls, std::vector<std::string>{std::string("lstat ") + c.path}) << "opened " << c.path;
    }
    // Swapped for another node between the look and the open: closed again at once, unused.
    FakeSystemCalls swapped;
    // lstat reports the default node, but fstat on the opened descriptor reports a character
    // device of major 4, which the open must catch.
    swapped.opened = FileNode{S_IFCHR, 4};
    const PortChoice choice = openPort("/dev/parport0", swapped);
    EXPECT_EQ(choice.port, nullptr);
    EXPECT_NE(choice.error.find("major 4"), std::string::npos) << choice.error;
    // 7 is the descriptor the fake hands out; it is closed right after fstat, before any ioctl.
    EXPECT_EQ(swapped.calls,
              (std::vector<std::string>{"lstat /dev/parport0", "open /dev/parport0", "fstat 7", "close 7"}));
}

// PPEXCL comes before PPCLAIM, data is set to output, and control writes are masked to the low
// four bits: 247 becomes 7, 251 becomes 11. 0xA5 goes out as 165, PPRELEASE precedes the close,
// and a write after close() reaches nothing.
TEST(Ppdev, ClaimsExclusivelyWritesMaskedControlAndReleasesAtClose) {
    FakeSystemCalls sys;
    PortChoice choice = openPort("/dev/parport0", sys);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    PortLink link(*choice.port, Edition::Full);
    link.write(890, 247);
    link.write(890, 251);
    link.write(888, 0xA5);
    link.close();
    link.write(888, 1);
    const std::vector<std::string> expected = {"lstat /dev/parport0",
                                               "open /dev/parport0",
                                               "fstat 7",
                                               "ioctl 7 PPEXCL",
                                               "ioctl 7 PPCLAIM",
                                               "ioctl 7 PPDATADIR 0",
                                               "ioctl 7 PPWCONTROL 7",
                                               "ioctl 7 PPWCONTROL 11",
                                               "ioctl 7 PPWDATA 165",
                                               "ioctl 7 PPRELEASE",
                                               "close 7"};
    EXPECT_EQ(sys.calls, expected);
}

// Only a lookup that finds no /dev/parport0 falls back to the virtual matrix, and nothing is
// opened then.
TEST(Auto, FallsBackToTheVirtualMatrixWithoutParport0) {
    FakeSystemCalls sys;
    sys.nodeError = ENOENT;
    const PortChoice choice = openPort("auto", sys);
    EXPECT_TRUE(choice.error.empty());
    EXPECT_TRUE(choice.isVirtual);
    ASSERT_NE(choice.board, nullptr);
    EXPECT_EQ(sys.calls, std::vector<std::string>{"lstat /dev/parport0"});

    // With the device present, auto picks the hardware and names it in the description.
    FakeSystemCalls present;
    const PortChoice hardware = openPort("auto", present);
    EXPECT_TRUE(hardware.error.empty());
    EXPECT_FALSE(hardware.isVirtual);
    EXPECT_EQ(hardware.description, "/dev/parport0");
}

// 0x278 is 632: ioperm grants three ports from there, data goes to 632 and control to 634; 0x81
// goes out as 129 and 251 is masked to 11.
TEST(Direct, WritesToBaseAndBasePlusTwoAndTheScanThreadInheritsThePermission) {
    FakeSystemCalls sys;
    PortChoice choice = openPort("direct:0x278", sys);
    ASSERT_TRUE(choice.error.empty()) << choice.error;
    PortLink link(*choice.port, Edition::Full);
    link.write(888, 0x81);
    link.write(890, 251);
    EXPECT_EQ(sys.calls, (std::vector<std::string>{"ioperm 632 3 1", "outb 129 632", "outb 11 634"}));

    // The scan thread, started later, writes with the permission it inherited: it could not ask
    // for it again once privilege is given up.
    sys.calls.clear();
    {
        Scanner scanner(link, fastScan());
        scanner.start();
        scanner.requestStop();
        scanner.waitUntilIdle();
    }
    ASSERT_FALSE(sys.calls.empty());
    // ioperm was called once, at open; the scan thread wrote without asking again.
    EXPECT_EQ(sys.iopermCalls, 1);
    // Whole passes (as many as ran before the stop was asked for) and the final Nulreg.
    EXPECT_EQ((sys.calls.size() - 6u) % 246u, 0u);
}

// 888 is 0x378; a control value of 3 fits in the low four bits and goes out unchanged.
TEST(Direct, DefaultBaseIs0x378) {
    FakeSystemCalls sys;
    PortChoice choice = openPort("direct", sys);
    ASSERT_TRUE(choice.error.empty());
    choice.port->write(890, 3);
    EXPECT_EQ(sys.calls, (std::vector<std::string>{"ioperm 888 3 1", "outb 3 890"}));
}

// Each line is microseconds, port and value; values are recorded as written (247 stays 247), and
// timestamps never go backwards.
TEST(Record, OneLinePerWriteWithValuesAsWritten) {
    const std::string path =
        ::testing::TempDir() + "glint_record_test_" + std::to_string(::getpid()) + ".txt";
    {
        PortChoice choice = openPort("record:" + path);
        ASSERT_TRUE(choice.error.empty()) << choice.error;
        PortLink link(*choice.port, Edition::Full);
        link.write(890, 247);
        link.nulreg();
        link.close();
        // Flushed at close, before the recorder ends.
        std::ifstream early(path);
        std::string line;
        int lines = 0;
        while (std::getline(early, line)) ++lines;
        EXPECT_EQ(lines, 7);
    }
    std::ifstream in(path);
    std::vector<std::pair<int, int>> writes;
    long long previous = -1;
    long long us = 0;
    int port = 0;
    int value = 0;
    while (in >> us >> port >> value) {
        EXPECT_GE(us, previous);
        previous = us;
        writes.emplace_back(port, value);
    }
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{
                          {890, 247}, {890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}}));
    // The temporary recording is removed after the checks.
    std::remove(path.c_str());
}

TEST(Record, UnwritablePathIsAnError) {
    const PortChoice choice = openPort("record:/nonexistent-dir/x.txt");
    // The reason is the strerror text of the failed create.
    EXPECT_EQ(choice.error, "Cannot create the recording /nonexistent-dir/x.txt: No such file or directory");
}

// The recording is created through the same seam as the ports, so that a start through sudo can
// be seen to create it only after privilege is given up (apps/tests/sudo_start_test.cpp).
TEST(Record, CreatedThroughTheSystemCalls) {
    // The recording is made by one open through the seam, with no lstat, and an EACCES becomes the
    // message.
    FakeSystemCalls sys;
    sys.openError = EACCES;
    const PortChoice choice = openPort("record:/etc/shadow", sys);
    EXPECT_EQ(sys.calls, std::vector<std::string>{"open /etc/shadow"});
    EXPECT_EQ(choice.error, "Cannot create the recording /etc/shadow: Permission denied");
}

}  // namespace
}  // namespace glint::test
