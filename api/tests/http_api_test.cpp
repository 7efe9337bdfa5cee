/*
 * Drives the HTTP API end to end through ApiRig and a real client. The tests cover playing files,
 * playlists and effects; showing frames sent as row words, bit strings and PNG pictures; text,
 * brightness and output; the library listing, API document and page; and refused requests. Frames
 * are checked by decoding GET /api/frame.png back into LEDs. Refusals are checked by their status,
 * a piece of their error message, and an unchanged state and undo history. The last test runs the
 * rig in the animation-only edition and with each answer to unsaved changes, checking that no
 * dialog reaches the window's user.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

#include "api/tests/api_rig.h"

namespace glint::test {
namespace {

QByteArray json(const char* text) { return QByteArray(text); }

// Encodes a picture as PNG for PUT /api/frame sent with Content-Type image/png.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Which LEDs GET /api/frame.png shows lit, by the colour at each dot's centre.
FrameBytes pngFrame(const QByteArray& png) {
    const QImage image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    FrameBytes frame{};
    // The served image is taken to be kSide dots wide, and an LED counts as lit when the red at
    // its dot's centre is above 200. For example, a 320-pixel image gives 20-pixel dots, and cell
    // 17 (row 1, column 1) is sampled at (30, 30).
    const int dot = image.width() / kSide;
    for (int cell = 0; cell < kCells; ++cell)
        frame.at(cell) =
            qRed(image.pixel((cell % kSide) * dot + dot / 2, (cell / kSide) * dot + dot / 2)) > 200;
    return frame;
}

TEST(HttpApi, PlaysFilesPlaylistsEffectsAndStops) {
    ApiRig rig;
    EXPECT_EQ(rig.state()["running"].toString(), "stopped");
    struct Step {
        const char* body;
        const char* running;
        QJsonValue file;
    };
    // Each step sends one play request and checks the running mode; only file steps have a file to
    // compare, since effects report none.
    const Step steps[] = {
        {R"({"file": "wink.led"})", "playback", "wink.led"},
        {R"({"file": "show.pat"})", "slideshow", "show.pat"},
        {R"({"effect": "digital-clock"})", "digital-clock", QJsonValue()},
        {R"({"effect": "sparkle"})", "sparkle", QJsonValue()},
        {R"({"file": "sub/star.led"})", "playback", "sub/star.led"},
    };
    for (const Step& step : steps) {
        const HttpAnswer answer = rig.call("POST", "/api/play", json(step.body));
        EXPECT_EQ(answer.status, 200) << step.body << " " << answer.body.toStdString();
        const QJsonObject state = QJsonDocument::fromJson(answer.body).object();
        EXPECT_EQ(state["running"].toString(), step.running) << step.body;
        if (step.file.isString()) {
            EXPECT_EQ(state["file"], step.file) << step.body;
        }
    }
    // After stopping, the last file played stays loaded: sub/star.led with its two frames.
    EXPECT_EQ(rig.call("POST", "/api/stop").status, 200);
    EXPECT_EQ(rig.state()["running"].toString(), "stopped");
    EXPECT_EQ(rig.state()["frames"].toInt(), 2);
    // No body: the animation shown plays on.
    EXPECT_EQ(rig.call("POST", "/api/play").status, 200);
    // The animation left loaded by the stop plays again as playback.
    EXPECT_EQ(rig.state()["running"].toString(), "playback");
    // A single frame is shown, not played.
    EXPECT_EQ(rig.call("POST", "/api/play", json(R"({"file": "still.led"})")).status, 200);
    // still.led has a single frame, so the state reads stopped rather than playback.
    EXPECT_EQ(rig.state()["running"].toString(), "stopped");
}

TEST(HttpApi, ShowsFramesGivenAsWordsBitsAndPictures) {
    ApiRig rig;
    rig.call("POST", "/api/play", json(R"({"file": "wink.led"})"));
    FrameBytes diagonal{};
    QJsonArray rows;
    for (int row = 0; row < kSide; ++row) {
        // Row r sets bit 15 - r, the leftmost column being the highest bit: row 0 is 32768 and row
        // 15 is 1, so the lit cells form the main diagonal.
        rows.append(1 << (kSide - 1 - row));
        diagonal.at(cellIndex(row, row)) = 1;
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"rows", rows}}).toJson();
    EXPECT_EQ(rig.call("PUT", "/api/frame", body).status, 200);
    EXPECT_EQ(rig.state()["running"].toString(), "stopped");  // what played was stopped first
    EXPECT_EQ(pngFrame(rig.call("GET", "/api/frame.png").body), diagonal);

    QString bits(kCells, '0');
    // The first and last characters light cells 0 and 255, the top-left and bottom-right corners.
    bits[0] = bits[kCells - 1] = '1';
    FrameBytes corners{};
    corners.front() = corners.back() = 1;
    EXPECT_EQ(rig.call("PUT", "/api/frame", QJsonDocument(QJsonObject{{"bits", bits}}).toJson()).status, 200);
    EXPECT_EQ(pngFrame(rig.call("GET", "/api/frame.png").body), corners);

    // A picture: its left half white on black lights the left half.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) picture.setPixel(x, y, qRgb(255, 255, 255));
    FrameBytes half{};
    // cell % kSide is the cell's column.
    for (int cell = 0; cell < kCells; ++cell) half.at(cell) = cell % kSide < kSide / 2 ? 1 : 0;
    const HttpAnswer answer = rig.call("PUT", "/api/frame", pngOf(picture), {{"Content-Type", "image/png"}});
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    EXPECT_EQ(pngFrame(rig.call("GET", "/api/frame.png").body), half);
    // Each shown frame is one step of the window's undo history, named like Paste.
    EXPECT_EQ(rig.form.undoText(), "Undo Paste");
}

TEST(HttpApi, TextBrightnessOutputAndTheirState) {
    ApiRig rig;
    // Static text at size 8 starts the text mode, and the message shows in the state.
    EXPECT_EQ(rig.call("POST", "/api/text", json(R"({"message": "hi", "mode": "static", "size": 8})")).status,
              200);
    EXPECT_EQ(rig.state()["running"].toString(), "text");
    EXPECT_EQ(rig.state()["text"].toString(), "hi");
    // A message alone changes the text being shown.
    EXPECT_EQ(rig.call("POST", "/api/text", json(R"({"message": "yo"})")).status, 200);
    EXPECT_EQ(rig.state()["text"].toString(), "yo");

    // A brightness reaches the feed's mapping as well as the reported state.
    EXPECT_EQ(rig.call("PUT", "/api/brightness", json(R"({"brightness": 40})")).status, 200);
    EXPECT_EQ(rig.state()["brightness"].toInt(), 40);
    EXPECT_EQ(rig.feed->mapping().brightness, 40);

    // Output starts off in a fresh rig.
    EXPECT_FALSE(rig.state()["output"].toBool());
    EXPECT_EQ(rig.call("PUT", "/api/output", json(R"({"on": true})")).status, 200);
    EXPECT_TRUE(rig.state()["output"].toBool());
    EXPECT_TRUE(rig.feed->on());

    // Trouble set after start shows on the next state read as ok false with the problem's text.
    rig.output->trouble = "the receiver refuses";
    const QJsonObject panel = rig.state()["outputs"].toArray().at(0).toObject();
    EXPECT_EQ(panel["name"].toString(), "ddp:panel");
    EXPECT_FALSE(panel["ok"].toBool());
    EXPECT_EQ(panel["problem"].toString(), "the receiver refuses");
}

TEST(HttpApi, LibraryDocumentAndPage) {
    ApiRig rig;
    const QJsonObject library = QJsonDocument::fromJson(rig.call("GET", "/api/library").body).object();
    QStringList names;
    for (const QJsonValue& file : library["files"].toArray())
        names << file["name"].toString() + ":" + file["kind"].toString();
    // The expected listing is in path order, with each file's kind; broken.led is listed even
    // though it fails to play in a later test.
    EXPECT_EQ(names.join(' ').toStdString(),
              "broken.led:animation show.pat:playlist still.led:animation sub/star.led:animation "
              "wink.led:animation");
    // Three built-in effects are expected in the listing.
    EXPECT_EQ(library["effects"].toArray().size(), 3);

    // The document names every path the server answers.
    const QJsonObject paths =
        QJsonDocument::fromJson(rig.call("GET", "/api/openapi.json").body).object()["paths"].toObject();
    for (const char* path : {"/api/state", "/api/library", "/api/frame.png", "/api/frame", "/api/play",
                             "/api/stop", "/api/text", "/api/brightness", "/api/output", "/api/live"})
        EXPECT_TRUE(paths.contains(path)) << path;

    const HttpAnswer page = rig.call("GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("remote.js"));
    // The page is expected to come with a Content-Security-Policy limited to its own origin.
    EXPECT_TRUE(page.header("Content-Security-Policy").contains("default-src 'self'"));
}

// Each wrong request is refused with its status and a message naming what is wrong, and
// changes nothing.
TEST(HttpApi, WrongRequestsChangeNothing) {
    ApiRig rig;
    rig.call("POST", "/api/play", json(R"({"file": "wink.led"})"));
    rig.call("POST", "/api/stop");
    struct Case {
        const char* method;
        const char* path;
        QByteArray body;
        int status;
        const char* says;
    };
    // One character more than the 256 the bits form takes.
    const QString tooLong(kCells + 1, '1');
    // Each case gives the method, path, body, expected status and a piece the error message must
    // contain. The 65536 word needs 17 bits, one past the largest 16-bit row. The "{file:" message
    // shows that text holding that marker is refused outright.
    const Case cases[] = {
        {"POST", "/api/play", "not json", 400, "not JSON"},
        {"POST", "/api/play", "[1, 2]", 400, "JSON object"},
        {"POST", "/api/play", R"({"file": 5})", 400, "file: give a string"},
        {"POST", "/api/play", R"({"effect": "rainbow"})", 400, "effect: \"rainbow\" is not one of"},
        {"POST", "/api/play", R"({"file": "wink.led", "effect": "sparkle"})", 400, "either file or effect"},
        {"POST", "/api/play", R"({"file": "wink.led", "loop": true})", 400, "loop: unknown field"},
        {"POST", "/api/play", R"({"file": "../wink.led"})", 400, ".."},
        {"POST", "/api/play", R"({"file": "sub/../wink.led"})", 400, ".."},
        {"POST", "/api/play", R"({"file": "/etc/wink.led"})", 400, "absolute"},
        {"POST", "/api/play", R"({"file": "notes.txt"})", 400, "is not an animation"},
        {"POST", "/api/play", R"({"file": "missing.led"})", 404, "not in the library"},
        {"POST", "/api/play", R"({"file": "broken.led"})", 422, "was not shown"},
        {"PUT", "/api/frame", R"({"rows": [1, 2]})", 400, "rows: give 16 words"},
        {"PUT", "/api/frame", R"({"rows": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,65536]})", 400, "rows[15]"},
        {"PUT", "/api/frame", R"({"rows": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"1"]})", 400, "rows[15]"},
        {"PUT", "/api/frame", R"({"bits": "0101"})", 400, "bits: give 256 characters"},
        {"PUT", "/api/frame", QJsonDocument(QJsonObject{{"bits", QString(kCells, '2')}}).toJson(), 400,
         "character 1 is not 0 or 1"},
        {"PUT", "/api/frame", R"({})", 400, "either rows"},
        {"POST", "/api/text", R"({})", 400, "message: give the text"},
        {"POST", "/api/text", R"({"message": "x", "size": 2})", 400, "size: 2 is out of range 4 to 64"},
        {"POST", "/api/text", R"({"message": "x", "mode": "diagonal"})", 400, "mode:"},
        {"POST", "/api/text", R"({"message": "x", "repeats": 1.5})", 400, "repeats: give a whole number"},
        {"POST", "/api/text", R"({"message": "{file:/etc/passwd}"})", 400, "{file:"},
        {"PUT", "/api/brightness", R"({"brightness": 256})", 400, "brightness: 256 is out of range"},
        {"PUT", "/api/brightness", R"({"brightness": "high"})", 400, "brightness: give a number"},
        {"PUT", "/api/brightness", R"({})", 400, "brightness: give"},
        {"PUT", "/api/output", R"({"on": "yes"})", 400, "on: give true or false"},
        {"GET", "/api/play", "", 405, "takes POST"},
        {"POST", "/api/state", "", 405, "takes GET"},
        {"GET", "/api/nothing", "", 404, "nothing at"},
    };
    // Snapshots of the state and the undo history length, compared after every case has run.
    const QJsonObject before = rig.state();
    const std::size_t steps = rig.form.history().size();
    for (const Case& c : cases) {
        const HttpAnswer answer = rig.call(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body.toStdString();
        const QString error = QJsonDocument::fromJson(answer.body).object()["error"].toString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says)))
            << c.body.toStdString() << " -> " << error.toStdString();
    }
    EXPECT_EQ(rig.state(), before);
    EXPECT_EQ(rig.form.history().size(), steps);
    // Unreadable bytes sent as a PNG are refused with 422 rather than 400 and also leave the state
    // as it was.
    EXPECT_EQ(rig.call("PUT", "/api/frame", "not a picture", {{"Content-Type", "image/png"}}).status, 422);
    EXPECT_EQ(rig.state(), before);
}

// What the window would refuse is refused with 409 and the reason.
TEST(HttpApi, RefusesWhatTheWindowWouldRefuse) {
    {
        // The animation-only edition refuses the analog clock with 409 rather than 400.
        ApiRig anim(Edition::AnimOnly);
        const HttpAnswer answer = anim.call("POST", "/api/play", json(R"({"effect": "analog-clock"})"));
        EXPECT_EQ(answer.status, 409);
        EXPECT_TRUE(answer.body.contains("not in this edition")) << answer.body.toStdString();
    }
    // The window's unsaved changes are its user's to settle; the player has none to keep.
    for (const auto unsaved : {DialogTap::Unsaved::Refuse, DialogTap::Unsaved::Discard}) {
        ApiRig rig(Edition::Full, unsaved);
        // Lighting every cell leaves the window modified, which sets up the unsaved-changes
        // question for the play request.
        EXPECT_EQ(
            rig.call("PUT", "/api/frame", json(R"({"bits": ")" + QByteArray(kCells, '1') + "\"}")).status,
            200);
        ASSERT_TRUE(rig.form.isModified());
        const HttpAnswer answer = rig.call("POST", "/api/play", json(R"({"file": "wink.led"})"));
        // Refuse keeps the one-frame drawing loaded; Discard lets wink.led load with its three
        // frames.
        if (unsaved == DialogTap::Unsaved::Refuse) {
            EXPECT_EQ(answer.status, 409);
            EXPECT_TRUE(answer.body.contains("unsaved changes")) << answer.body.toStdString();
            EXPECT_EQ(rig.state()["frames"].toInt(), 1);
        } else {
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(rig.state()["frames"].toInt(), 3);
        }
        EXPECT_TRUE(rig.dialogs.messages.empty());  // nothing was shown to the window's user
        EXPECT_TRUE(rig.dialogs.saveQuestions.empty());
    }
}

}  // namespace
}  // namespace glint::test
