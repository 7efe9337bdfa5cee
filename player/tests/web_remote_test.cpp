// The web remote in a real browser: glintboard-player serves it with --api on 127.0.0.1 and sends
// its frames to a DDP receiver on loopback; a headless chromium loads the page, and a click on Stop
// then Play is seen on the receiver and on the page's canvas.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <set>

#include "player/tests/player_process.h"
#include "player/tests/player_rig.h"
#include "testing/ddp_receiver.h"
#include "testing/devtools_client.h"
#include "testing/olad_process.h"

namespace glint {
namespace {

using namespace std::chrono_literals;

// The distinct frames among the next `packets` packets.
std::set<PixelFrame> framesSeen(fakes::DdpReceiver& receiver, int packets) {
    std::set<PixelFrame> seen;
    for (int i = 0; i < packets; ++i) {
        const auto f = receiver.next(3000ms);
        if (!f) break;
        seen.insert(f->pixels);
    }
    return seen;
}

void drain(fakes::DdpReceiver& receiver) {
    while (receiver.next(300ms)) {
    }
}

TEST(WebRemote, PlayInTheBrowserReachesTheMatrixAndTheCanvas) {
    if (::access(test::kChromium, X_OK) != 0)
        GTEST_SKIP() << "chromium is not installed (apt install chromium)";
    test::ensureApp();
    test::Files files;
    const std::string library = files.folder("library");
    files.led("library/wink.led", {{0}, {17}, {34}, {51}});
    fakes::DdpReceiver receiver;
    const std::uint16_t apiPort = olatest::privatePort();
    test::PlayerProcess player(
        {GLINT_PLAYER, "--allow-root", "--port", receiver.portName(), "--fps", "20", "--api",
         "127.0.0.1:" + std::to_string(apiPort), "--library", library, files.path("library/wink.led")},
        files.path("player.log"));
    for (int i = 0; i < 500 && !olatest::portAnswers(apiPort); ++i) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(olatest::portAnswers(apiPort)) << test::readText(files.path("player.log"));

    // Every name but 127.0.0.1 fails to resolve, and chromium's own background traffic is off:
    // nothing leaves the machine.
    const QString page = QString("http://127.0.0.1:%1/").arg(apiPort);
    const std::uint16_t debugPort = olatest::privatePort();  // the API's port is taken by now
    test::PlayerProcess browser(
        {test::kChromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--disable-extensions", "--no-pings", "--metrics-recording-only",
         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=" + std::to_string(debugPort), "--user-data-dir=" + files.folder("profile"),
         "--window-size=480,900", page.toStdString()},
        files.path("chromium.log"));
    test::DevTools tab;
    ASSERT_TRUE(tab.attach(debugPort, page)) << test::readText(files.path("chromium.log"));
    ASSERT_TRUE(tab.waitUntil("Number(document.getElementById('matrix').dataset.frames || 0) > 0"));
    ASSERT_TRUE(tab.waitUntil("document.getElementById('pick').options.length > 0"));
    // No token is needed on loopback: its field is not shown.
    EXPECT_TRUE(
        tab.evaluate("document.getElementById('tokenRow').offsetParent === null").value_or(false).toBool());

    ASSERT_TRUE(tab.evaluate("document.getElementById('stop').click(), true"));
    ASSERT_TRUE(tab.waitUntil("document.getElementById('status').textContent.startsWith('stopped')"));
    drain(receiver);
    EXPECT_EQ(framesSeen(receiver, 5).size(), 1U);  // the keep-alive repeats the one frame
    ASSERT_TRUE(tab.evaluate("window.stoppedCanvas = document.getElementById('matrix').toDataURL(), true"));

    ASSERT_TRUE(tab.evaluate("document.getElementById('play').click(), true"));
    EXPECT_TRUE(tab.waitUntil("document.getElementById('status').textContent.startsWith('playback')"));
    EXPECT_GE(framesSeen(receiver, 40).size(), 3U);
    EXPECT_TRUE(tab.waitUntil("document.getElementById('matrix').toDataURL() !== window.stoppedCanvas"));
    EXPECT_EQ(tab.evaluate("document.getElementById('error').textContent").value_or("?").toString(), "");

    // What the page looks like, kept when asked for (GLINT_SCREENSHOTS=folder).
    const auto shot = tab.call("Page.captureScreenshot", {{"format", "png"}});
    ASSERT_TRUE(shot);
    const QByteArray png = QByteArray::fromBase64((*shot)["data"].toString().toLatin1());
    const QImage image = QImage::fromData(png, "PNG");
    EXPECT_FALSE(image.isNull());
    if (const QByteArray folder = qgetenv("GLINT_SCREENSHOTS"); !folder.isEmpty()) {
        QFile out(QString::fromLocal8Bit(folder) + "/web_remote.png");
        if (out.open(QIODevice::WriteOnly)) out.write(png);
    }
    tab.call("Browser.close");
    browser.exitCode(10s);
}

}  // namespace
}  // namespace glint
