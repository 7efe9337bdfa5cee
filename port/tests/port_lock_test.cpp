// One lock per physical port: every name of the same port meets the same lock.
#include "port/port_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace glint {
namespace {

namespace fs = std::filesystem;

PortRequest request(const std::string& text) {
    PortRequest read;
    std::string error;
    EXPECT_TRUE(parsePortRequest(text, read, error)) << error;
    return read;
}

// A machine with two parallel ports, parport0 at 0x378 and parport1 at 0x278.
struct Machine {
    Machine() {
        root = fs::path(::testing::TempDir()) / ("port_lock_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "dev");
        for (const auto& [name, base] :
             {std::pair{"parport0", "888\t1912\n"}, std::pair{"parport1", "632\t1656\n"}}) {
            fs::create_directories(root / "proc" / name);
            std::ofstream(root / "proc" / name / "base-addr") << base;
            std::ofstream(root / "dev" / name) << "";
        }
        fs::create_directories(root / "lock");
        places = {(root / "proc").string(), (root / "dev").string(), (root / "lock").string(), true};
    }
    ~Machine() { fs::remove_all(root); }
    fs::path root;
    PortLockPlaces places;
};

TEST(PortLock, EveryNameOfAPortMeetsTheSameLock) {
    Machine m;
    const std::string dev = m.places.devices;
    struct Case {
        const char* name;
        std::string port;
    };
    for (const Case& c : {Case{"auto", dev + "/parport0"}, Case{"/dev/parport1", dev + "/parport1"},
                          Case{"direct", dev + "/parport0"}, Case{"direct:0x278", dev + "/parport1"},
                          Case{"direct:3bc", "io-0x3bc"}, Case{"virtual", ""}, Case{"record:/tmp/x", ""}})
        EXPECT_EQ(physicalPortOf(request(c.name), m.places), c.port) << c.name;
}

TEST(PortLock, ASecondProgramOnTheSamePortIsRefused) {
    Machine m;
    struct Case {
        const char* first;
        const char* second;
        bool refused;
    };
    for (const Case& c : {Case{"direct:0x378", "/dev/parport0", true}, Case{"/dev/parport0", "direct", true},
                          Case{"direct:3bc", "direct:0x3BC", true}, Case{"direct", "/dev/parport1", false},
                          Case{"record:/tmp/a", "record:/tmp/a", false}}) {
        const PortLock first = PortLock::acquire(request(c.first), m.places);
        ASSERT_EQ(first.error(), "") << c.first;
        const PortLock second = PortLock::acquire(request(c.second), m.places);
        EXPECT_EQ(!second.error().empty(), c.refused) << c.first << " then " << c.second;
    }
    const PortLock first = PortLock::acquire(request("direct"), m.places);
    EXPECT_EQ(PortLock::acquire(request("/dev/parport0"), m.places).error(),
              "Cannot open the parallel port /dev/parport0: port busy: another glintboard program is driving "
              "this port (" +
                  m.places.devices + "/parport0)");
}

TEST(PortLock, TheLockEndsWithItsHolder) {
    Machine m;
    { const PortLock first = PortLock::acquire(request("direct"), m.places); }
    EXPECT_EQ(PortLock::acquire(request("/dev/parport0"), m.places).error(), "");
}

// Outside the tests the lock opens a node only when it is a parallel port device: the regular files
// that stand in for the devices here are left alone, and opening the port reports them.
TEST(PortLock, LocksNothingButAParallelPortDevice) {
    Machine m;
    m.places.anyNode = false;
    const PortLock first = PortLock::acquire(request("/dev/parport0"), m.places);
    EXPECT_EQ(first.error(), "");
    EXPECT_EQ(PortLock::acquire(request("/dev/parport0"), m.places).error(), "");
}

}  // namespace
}  // namespace glint
