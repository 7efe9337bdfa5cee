/*
 * A test rig for the HTTP API. One ApiRig holds a window model with its port, dialogs, clock and
 * random source, and a temporary library holding animations, a playlist and a broken file. It also
 * holds a frame feed with one KeptOutput and the ApiService serving all of this on 127.0.0.1.
 * Tests reach the service through call(), which blocks on a local event loop until the reply
 * finishes or ten seconds pass. The members are declared in the order they are built, since form
 * is built from link, tap, clock and random.
 */
#pragma once

// A window model served by the API on 127.0.0.1 (a port the system chooses), a library folder
// with a few files, and a real HTTP client to call it with.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <mutex>
#include <optional>

#include "animation/led_format.h"
#include "api/api_service.h"
#include "port/backends.h"
#include "port/link.h"
#include "testing/fakes.h"

namespace glint::test {

// Makes one QGuiApplication for the whole test binary on the first call; the static argc and argv
// outlive it as Qt requires. The offscreen platform is chosen unless the environment already names
// a platform.
inline void needApplication() {
    static int argc = 1;
    static char name[] = "api_tests";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A networked panel that keeps what it is sent, and whose trouble the test sets.
class KeptOutput : public FrameOutput {
public:
    // Frames are appended under the same mutex that problem() takes to read trouble.
    void send(const PixelFrame& pixels) override {
        const std::lock_guard lock(mutex);
        sent.push_back(pixels);
    }
    [[nodiscard]] std::string description() const override { return "ddp:panel"; }
    [[nodiscard]] std::string problem() const override {
        const std::lock_guard lock(mutex);
        return trouble;
    }
    [[nodiscard]] DarkFrameAct darkFrameAct() const override { return {}; }
    mutable std::mutex mutex;
    std::vector<PixelFrame> sent;
    std::string trouble;
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    // Header names compare in any case; the result is empty when the header is absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
};

// An animation of `frames` frames, frame n with cell n lit.
inline std::string ledText(int frames) {
    // For example, ledText(3) gives three frames lighting cells 0, 1 and 2 in turn; since frame n
    // lights cell n, frames must not exceed kCells.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * kCells, 0);
    for (int n = 0; n < frames; ++n) cells[static_cast<std::size_t>(n) * kCells + n] = 1;
    std::string text;
    appendLedLines(text, cells.data(), cells.size());
    return text;
}

struct ApiRig {
    explicit ApiRig(Edition edition = Edition::Full, DialogTap::Unsaved unsaved = DialogTap::Unsaved::Refuse,
                    ApiSettings settings = {}, std::optional<QString> mqtt = {})
        : link(port, edition), tap(dialogs, unsaved), form(edition, link, nullptr, tap, clock, random) {
        needApplication();
        // The library offers three playable animations (one in a subfolder), a playlist and a file
        // that is not an animation, which are the cases the tests rely on.
        write("wink.led", ledText(3));
        write("still.led", ledText(1));
        write("sub/star.led", ledText(2));
        // The playlist names its entries without the extension, one per CRLF-ended line.
        write("show.pat", "wink\r\nsub/star\r\n");
        write("broken.led", "not an animation");
        auto kept = std::make_unique<KeptOutput>();
        output = kept.get();
        std::vector<std::unique_ptr<FrameOutput>> outputs;
        outputs.push_back(std::move(kept));
        // The feed owns the output; output keeps a raw pointer so tests can set trouble and read
        // the sent frames.
        feed = std::make_unique<FrameFeed>(std::move(outputs));
        form.setFrameFeed(feed.get());
        form.load();
        ApiOptions options;
        options.api = settings;
        options.library = library.path();
        options.mqtt = std::move(mqtt);
        options.mqttName = "test";
        service = std::make_unique<ApiService>(form, tap, feed.get(), options);
        std::string error;
        // A failed start is recorded in started and reported with its error, but construction
        // carries on.
        started = service->start(error);
        EXPECT_TRUE(started) << error;
    }
    ~ApiRig() {
        // The service goes first, while the feed it was given is still open.
        service.reset();
        feed->close();
    }
    ApiRig(const ApiRig&) = delete;
    ApiRig& operator=(const ApiRig&) = delete;

    void write(const QString& name, const std::string& text) const {
        // Creates any folder the name needs, such as "sub" for "sub/star.led".
        QDir(library.path()).mkpath(QFileInfo(name).path());
        QFile file(library.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    [[nodiscard]] quint16 serverPort() { return service->server()->port(); }
    [[nodiscard]] QUrl url(const QString& path) {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    HttpAnswer call(const QByteArray& method, const QString& path, const QByteArray& body = {},
                    QList<std::pair<QByteArray, QByteArray>> headers = {}) {
        QNetworkRequest request(url(path));
        bool typed = false;
        for (const auto& [key, value] : headers) {
            request.setRawHeader(key, value);
            typed = typed || key.compare("Content-Type", Qt::CaseInsensitive) == 0;
        }
        // A body with no Content-Type of its own is sent as JSON, so picture uploads must pass
        // image/png themselves.
        if (!typed && !body.isEmpty()) request.setRawHeader("Content-Type", "application/json");
        QNetworkReply* reply = client.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // After ten seconds the loop returns anyway, and an unfinished reply then reads as status
        // 0.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->readAll(), reply->rawHeaderPairs()};
        // Deleted later, once control is back in an event loop, since a timed-out reply may still
        // be in flight.
        reply->deleteLater();
        return answer;
    }
    // An unreadable or non-object body gives an empty object.
    QJsonObject state() { return QJsonDocument::fromJson(call("GET", "/api/state").body).object(); }

    NullPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    DialogTap tap;
    fakes::SettableClock clock{TimeOfDay{12, 34, 56, 0}};
    fakes::ScriptedRandom random{0.01};
    Form1 form;
    QTemporaryDir library;
    KeptOutput* output = nullptr;
    std::unique_ptr<FrameFeed> feed;
    std::unique_ptr<ApiService> service;
    QNetworkAccessManager client;
    bool started = false;
};

}  // namespace glint::test
