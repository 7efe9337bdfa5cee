#include "port/crash_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/memory_port.h"

namespace glint {
namespace {

// Writes each register write at once with write(2), so the record survives the crash.
class UnbufferedRecord : public Port {
public:
    explicit UnbufferedRecord(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {}
    ~UnbufferedRecord() override { ::close(fd_); }
    void write(std::uint16_t port, std::uint8_t value) override {
        char line[16];
        const int n = std::snprintf(line, sizeof line, "%u %u\n", unsigned{port}, unsigned{value});
        [[maybe_unused]] auto written = ::write(fd_, line, static_cast<std::size_t>(n));
    }

private:
    int fd_;
};

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

void crashWhileGuarded(const std::string& path, int sig) {
    UnbufferedRecord port(path);
    PortLink link(port, Edition::Full);
    installCrashGuard(link);
    link.write(kDataPort, 0x55);  // a row lit
    std::raise(sig);
}

TEST(CrashGuardDeathTest, ClearsTheRegistersAndLetsTheCrashEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = ::testing::TempDir() + "crash_guard_record.txt";
    for (int sig : {SIGSEGV, SIGABRT, SIGTRAP, SIGSYS}) {
        EXPECT_EXIT(crashWhileGuarded(path, sig), ::testing::KilledBySignal(sig), "");
        const std::vector<std::string> expected = {"888 85", "890 2", "888 0", "890 3",
                                                   "890 1",  "888 0", "890 3"};
        EXPECT_EQ(lines(path), expected) << "signal " << sig;
    }
}

TEST(CrashGuard, NothingIsWrittenAfterTheClear) {
    fakes::MemoryPort port;
    PortLink link(port, Edition::AnimOnly);
    link.clearOnCrash();
    EXPECT_EQ(port.size(), 4u);
    link.nulreg();
    link.write(kDataPort, 1);
    EXPECT_EQ(port.size(), 4u);
}

}  // namespace
}  // namespace glint
