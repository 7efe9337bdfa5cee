/*
 * Carries out RemoteControl's HTTP and MQTT requests, each as the window's own command. A body is
 * parsed with JsonFields (400 naming the field), the command is checked with refusalOf (409 with
 * the reason), and only then is it run on Form1, replying with the new state through done().
 * Requests that put something new on the matrix first call stopFirst, which runs StartStop while
 * something plays, so the next check sees the window as the command will find it. Files come from
 * the Library. Pictures, from the library or an upload, go through importImageFile and then
 * showFrames, which replaces one frame or imports several and plays them.
 */
#include "api/control.h"

#include <QTemporaryFile>

#include "api/json_fields.h"
#include "imaging/image_import.h"

namespace glint {
namespace {

// Bound on the length of a file name read from a request body.
constexpr int kLongestName = 1024;

// Maps the names of effectNames to commands; any other name gives nullopt, which playEffect turns
// into a 400.
std::optional<Cmd> effectCommand(const QString& name) {
    if (name == "digital-clock") return Cmd::DigitalClock;
    if (name == "analog-clock") return Cmd::AnalogClock;
    if (name == "sparkle") return Cmd::RandomSparkle;
    return std::nullopt;
}

// {"rows": [16 words]} or {"bits": "0101…"}: the frame, or the problem in `fields`.
std::optional<FrameBytes> frameOf(JsonFields& fields) {
    // Both fields are read before finish judges the body. bits is read with a bound of 4 × kCells
    // characters, and the exact count is checked below.
    const std::optional<QJsonArray> rows = fields.array("rows");
    const std::optional<QString> bits = fields.text("bits", 4 * kCells);
    if (!fields.finish()) return std::nullopt;
    // Exactly one of rows and bits is allowed: both or neither is a 400.
    if (rows.has_value() == bits.has_value()) {
        fields.fail("give either rows (16 words) or bits (256 characters of 0 and 1)");
        return std::nullopt;
    }
    FrameBytes frame{};
    if (rows) {
        if (rows->size() != kSide) {
            fields.fail("rows: give " + std::to_string(kSide) + " words, not " +
                        std::to_string(rows->size()));
            return std::nullopt;
        }
        for (int row = 0; row < kSide; ++row) {
            const QJsonValue word = rows->at(row);
            const double value = word.toDouble(-1);
            if (!word.isDouble() || value < 0 || value > 0xFFFF || value != static_cast<int>(value)) {
                fields.fail("rows[" + std::to_string(row) + "]: give a whole number 0 to 65535");
                return std::nullopt;
            }
            // The word's highest bit is the leftmost column: 0x8000 lights only column 0, and
            // 0x0001 only column 15.
            for (int column = 0; column < kSide; ++column)
                frame.at(cellIndex(row, column)) = (static_cast<int>(value) >> (kSide - 1 - column)) & 1;
        }
        return frame;
    }
    // Characters go to cells in the frame's own index order, with no row/column mapping, unlike
    // rows.
    if (bits->size() != kCells) {
        fields.fail("bits: give " + std::to_string(kCells) + " characters, not " +
                    std::to_string(bits->size()));
        return std::nullopt;
    }
    for (int cell = 0; cell < kCells; ++cell) {
        const QChar bit = bits->at(cell);
        if (bit != '0' && bit != '1') {
            // The position in the message counts from 1.
            fields.fail("bits: character " + std::to_string(cell + 1) + " is not 0 or 1");
            return std::nullopt;
        }
        frame.at(cell) = bit == '1' ? 1 : 0;
    }
    return frame;
}

}  // namespace

const QStringList& RemoteControl::effectNames() {
    static const QStringList names{"digital-clock", "analog-clock", "sparkle"};
    return names;
}

RemoteControl::RemoteControl(Form1& form, DialogTap& tap, FrameFeed* feed, Library library)
    : form_(form), tap_(tap), feed_(feed), library_(std::move(library)) {}

// Wraps refusalOf: nullopt when the window would run id now, otherwise a 409 with the reason.
std::optional<Reply> RemoteControl::refused(Cmd id) const {
    const std::string why = refusalOf(form_, id);
    if (why.empty()) return std::nullopt;
    return Reply::error(409, why);
}

// When nothing plays there is nothing to stop and no refusal. Otherwise StartStop runs only if the
// window would run it, so a refused stop leaves playback as it was.
std::optional<Reply> RemoteControl::stopFirst() {
    if (form_.state().run.animationOn == 0) return std::nullopt;
    if (auto refusal = refused(Cmd::StartStop)) return refusal;
    form_.execute(Cmd::StartStop);
    return std::nullopt;
}

Reply RemoteControl::play(const QByteArray& body) {
    JsonFields fields = JsonFields::parse(body);
    const std::optional<QString> file = fields.text("file", kLongestName);
    const std::optional<QString> effect = fields.word("effect", effectNames());
    if (!fields.finish()) return Reply::error(400, fields.error());
    // file and effect together are a 400, while a body with neither starts the animation shown.
    if (file && effect) return Reply::error(400, "give either file or effect, not both");
    if (file) return playFile(*file);
    if (effect) return playEffect(*effect);
    // The animation shown, from its current frame.
    if (form_.state().run.animationOn != 0) return done();
    // Reached only when nothing plays, so this StartStop starts playback.
    if (auto refusal = refused(Cmd::StartStop)) return *refusal;
    form_.execute(Cmd::StartStop);
    return done();
}

Reply RemoteControl::playEffect(const QString& name) {
    const std::optional<Cmd> id = effectCommand(name);
    if (!id)
        return Reply::error(400, "effect: \"" + name.toStdString() + "\" is not one of " +
                                     effectNames().join(", ").toStdString());
    // An effect missing from this edition is refused before anything is stopped, so the request
    // changes nothing.
    if (!form_.hasCommand(*id)) return *refused(*id);
    // The effect is checked again after stopping, because refusalOf refuses commands while
    // something plays; checking only before would refuse every effect during playback.
    if (auto refusal = stopFirst()) return *refusal;
    if (auto refusal = refused(*id)) return *refusal;
    form_.execute(*id);
    return done();
}

Reply RemoteControl::playFile(const QString& name) {
    // When find reports a status other than 200, that status and its message become the reply.
    const LibraryFile file = library_.find(name);
    if (file.status != 200) return Reply::error(file.status, file.error);
    if (file.kind == LibraryKind::Picture) {
        // Pictures are not opened as documents; they are imported the way an uploaded picture is.
        const ImportedFrames picture = importImageFile(file.path, ConvertOptions{});
        if (!picture.problem.empty())
            return Reply::error(422,
                                "file: \"" + name.toStdString() + "\" was not shown: " + picture.problem);
        return showFrames(picture.frames);
    }
    // Playlists run as a slideshow, and animations open as documents.
    const Cmd id = file.kind == LibraryKind::Playlist ? Cmd::Slideshow : Cmd::Open;
    if (auto refusal = stopFirst()) return *refusal;
    if (auto refusal = refused(id)) return *refusal;
    const WindowState& s = form_.state();
    // s is a reference, so reading it after openPath sees the new state. A slideshow counts as
    // shown when both slideshow and animation are on. An animation counts when the document's
    // generation changed, e.g. 7 before and 8 after.
    const unsigned generation = s.doc.generation();
    // Capture collects what the window would have said in a dialog during openPath, for use in the
    // error reply.
    DialogTap::Capture capture(tap_);
    form_.openPath(file.path.toStdString());
    const bool shown = id == Cmd::Slideshow ? s.run.slideshowOn != 0 && s.run.animationOn != 0
                                            : s.doc.generation() != generation;
    if (!shown) {
        // A refusal over unsaved changes is a conflict (409), not a bad file.
        if (capture.said() == DialogTap::kUnsavedRefusal) return Reply::error(409, capture.said());
        return Reply::error(422, "file: \"" + name.toStdString() + "\" was not shown: " +
                                     (capture.said().empty() ? "it could not be loaded" : capture.said()));
    }
    // An opened animation with more than one frame starts playing, and a single frame is only
    // shown.
    if (id == Cmd::Open && s.doc.frameCount() > 1) form_.execute(Cmd::StartStop);
    return done();
}

Reply RemoteControl::stop() {
    if (auto refusal = stopFirst()) return *refusal;
    return done();
}

Reply RemoteControl::showFrame(const QByteArray& body, const QByteArray& contentType) {
    if (contentType.startsWith("application/json")) {
        JsonFields fields = JsonFields::parse(body);
        const std::optional<FrameBytes> frame = frameOf(fields);
        if (!frame) return Reply::error(400, fields.error());
        return putFrame(*frame);
    }
    // Any content type other than JSON is taken as a picture.
    if (body.isEmpty()) return Reply::error(400, "the body is empty: send JSON or a picture");
    // The picture is read from a private file, under the limits of every import.
    QTemporaryFile file;
    // The importer reads the picture by file name, so the bytes have to be written and flushed
    // first; a short write or failed flush is a 500.
    if (!file.open() || file.write(body) != body.size() || !file.flush())
        return Reply::error(500, "the picture could not be kept for reading");
    const ImportedFrames picture = importImageFile(file.fileName(), ConvertOptions{});
    if (!picture.problem.empty()) return Reply::error(422, "the picture was not shown: " + picture.problem);
    return showFrames(picture.frames);
}

Reply RemoteControl::putFrame(const FrameBytes& frame) {
    if (auto refusal = stopFirst()) return *refusal;
    if (auto refusal = refused(Cmd::Paste)) return *refusal;
    // Gated and run as Paste. The lambda returns false when the shown frame already equals the new
    // one, leaving the document unchanged.
    form_.edit(
        [&frame](Context& ctx) {
            Animation& doc = ctx.s.doc;
            if (doc.frame(doc.currentFrame()) == frame) return false;
            doc.replace(doc.currentFrame(), frame);
            return true;
        },
        Cmd::Paste);
    return done();
}

Reply RemoteControl::showFrames(const std::vector<FrameBytes>& frames) {
    // One frame replaces the frame shown, while several become the animation through Import and
    // play.
    if (frames.size() == 1) return putFrame(frames.front());
    if (auto refusal = stopFirst()) return *refusal;
    if (auto refusal = refused(Cmd::Import)) return *refusal;
    DialogTap::Capture capture(tap_);
    if (!form_.importFrames(frames, false)) {
        // The reason is what the window said; failing that, why New would be refused; failing
        // that, a generic message.
        const std::string why = capture.said().empty() ? refusalOf(form_, Cmd::New) : capture.said();
        return Reply::error(409, why.empty() ? "the picture was not taken" : why);
    }
    // After stopFirst nothing plays, so this StartStop starts the imported frames.
    form_.execute(Cmd::StartStop);
    return done();
}

Reply RemoteControl::brightness(const QByteArray& body) {
    JsonFields fields = JsonFields::parse(body);
    const std::optional<int> value = fields.integer("brightness", 0, 255);
    if (!fields.finish()) return Reply::error(400, fields.error());
    // A brightness field that is absent is also a 400.
    if (!value) return Reply::error(400, "brightness: give a whole number 0 to 255");
    return setBrightness(*value);
}

Reply RemoteControl::setBrightness(int value) {
    // Brightness belongs to the feed's pixel mapping, so without a feed, or with an empty one,
    // there is nothing to set.
    if (feed_ == nullptr || feed_->empty())
        return Reply::error(409, "brightness applies to networked panels, and no --port names one");
    // The mapping is copied, changed and set back, so only its brightness changes.
    PixelMapping mapping = feed_->mapping();
    mapping.brightness = static_cast<std::uint8_t>(value);
    feed_->setMapping(mapping);
    return done();
}

Reply RemoteControl::output(const QByteArray& body) {
    JsonFields fields = JsonFields::parse(body);
    const std::optional<bool> on = fields.boolean("on");
    if (!fields.finish()) return Reply::error(400, fields.error());
    if (!on) return Reply::error(400, "on: give true or false");
    return setOutput(*on);
}

Reply RemoteControl::setOutput(bool on) {
    // Already in the state asked for: the state is returned without toggling, so repeating the
    // request changes nothing.
    if ((form_.state().lptOutputOn != 0) == on) return done();
    if (auto refusal = refused(Cmd::LptToggle)) return *refusal;
    form_.execute(Cmd::LptToggle);
    return done();
}

}  // namespace glint
