// The window serves the control API: asked by --api, or by the Output dialog's setting kept from an
// earlier run; requests reach the window model of either program, with its gating.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/tests/program_runs.h"
#include "testing/olad_process.h"

namespace glint {
namespace {

using test::ProgramRun;
using test::RunExtras;
using test::ScratchDir;

// One HTTP request over a plain socket to 127.0.0.1; the whole answer, or empty.
std::string httpCall(std::uint16_t port, const std::string& method, const std::string& path,
                     const std::string& body = {}) {
    // If connect fails, answer stays empty and the socket is still closed.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string request =
            method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
            "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        // If the whole request is not written, nothing is read and the empty answer is returned.
        if (::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            // The answer ends where its Content-Length says: the server may keep the connection.
            char buffer[4096];
            ssize_t n = 0;
            // The loop also ends when the server closes the connection (read returns 0) or read
            // fails.
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
                answer.append(buffer, static_cast<std::size_t>(n));
                const std::size_t head = answer.find("\r\n\r\n");
                const std::size_t length = answer.find("Content-Length: ");
                // The digits start 16 characters after "Content-Length: ", and stoul stops at the
                // "\r". For example, with the blank line at offset 100 and "Content-Length: 12",
                // reading stops once the answer holds 116 bytes.
                if (head != std::string::npos && length != std::string::npos && length < head &&
                    answer.size() >= head + 4 + std::stoul(answer.substr(length + 16)))
                    break;
            }
        }
    }
    ::close(fd);
    return answer;
}

TEST(WindowApi, EitherProgramServesItsModelByOptionOrBySetting) {
    struct Case {
        Edition edition;
        bool bySetting;
        const char* edition_name;
        const char* clock;  // what "analog-clock" is answered
    };
    // AnimOnly answers 409 to the analog-clock request, while Full plays it. The third case starts
    // the API from the saved setting alone.
    const Case cases[] = {
        {Edition::Full, false, "\"edition\":\"full\"", "200 OK"},
        {Edition::AnimOnly, false, "\"edition\":\"anim\"", "409"},
        {Edition::Full, true, "\"edition\":\"full\"", "200 OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition_name + std::string(c.bySetting ? " by setting" : " by option"));
        ScratchDir dir;
        const std::uint16_t port = olatest::privatePort();
        RunExtras extras;
        if (c.bySetting) {
            const std::string folder = dir.path() + "/XDG_CONFIG_HOME/glintboard";
            std::filesystem::create_directories(folder);
            // ProgramRun points XDG_CONFIG_HOME at this folder, so the program reads this file as
            // its saved Output setting, with the API on at the chosen port.
            std::ofstream(folder + "/output.conf") << "[General]\napi=on\napiPort=" << port << "\n";
        } else {
            extras.arguments = {"--api", "127.0.0.1:" + std::to_string(port)};
        }
        // No --api argument is passed in the by-setting case, so the API can only come from
        // output.conf.
        ProgramRun run(c.edition, "noguard", dir.path() + "/record", dir, extras);
        ASSERT_TRUE(run.waitStarted());
        const std::string state = httpCall(port, "GET", "/api/state");
        EXPECT_NE(state.find("200 OK"), std::string::npos) << state;
        EXPECT_NE(state.find(c.edition_name), std::string::npos) << state;
        const std::string clock = httpCall(port, "POST", "/api/play", R"({"effect": "analog-clock"})");
        EXPECT_NE(clock.find(c.clock), std::string::npos) << clock;
        run.signal(SIGTERM);
        EXPECT_TRUE(run.waitEnded());
    }
}

// The window runs on without the API and says why.
TEST(WindowApi, AnAddressThatNeedsATokenIsRefused) {
    ScratchDir dir;
    RunExtras extras;
    // A non-loopback address without a token: the program keeps running but reports the problem on
    // stderr.
    extras.arguments = {"--api", "0.0.0.0:8080"};  // another address needs a token
    extras.stderrPath = dir.path() + "/stderr";
    ProgramRun run(Edition::Full, "noguard", dir.path() + "/record", dir, extras);
    ASSERT_TRUE(run.waitStarted());
    run.signal(SIGTERM);
    EXPECT_TRUE(run.waitEnded());
    // Read only after the program has ended, so its stderr is complete.
    std::ifstream in(extras.stderrPath);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("token"), std::string::npos) << said;
}

}  // namespace
}  // namespace glint
