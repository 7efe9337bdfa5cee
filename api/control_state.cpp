/*
 * Reads the window model for other programs. frameWords packs the shown frame into 16 two-byte
 * words, and state() builds the JSON that replies carry. library, effectChoices and framePng
 * answer the read-only requests, and refusalOf puts into words why the window would not run a
 * command. Nothing here changes the model or the feed.
 */
#include <QBuffer>
#include <QJsonArray>

#include "api/control.h"
#include "core/frames.h"
#include "imaging/render.h"

namespace glint {
namespace {

// What runs now, by the timer that drives it.
QString runningName(const RunState& run) {
    // The timers are checked in this order, so when several are enabled the first one listed names
    // the state. With none enabled, it is a slideshow or plain playback.
    if (run.animationOn == 0) return "stopped";
    if (run.timer(RunTimer::LiveText).enabled) return "text";
    if (run.timer(RunTimer::DigitalClock).enabled) return "digital-clock";
    if (run.timer(RunTimer::AnalogClock).enabled) return "analog-clock";
    if (run.timer(RunTimer::Sparkle).enabled) return "sparkle";
    return run.slideshowOn != 0 ? "slideshow" : "playback";
}

}  // namespace

QByteArray frameWords(const FrameBytes& frame) {
    QByteArray words(kFrameWordBytes, '\0');
    for (qsizetype row = 0; row < kSide; ++row) {
        unsigned word = 0;
        for (int column = 0; column < kSide; ++column)
            word = (word << 1U) | (frame.at(cellIndex(static_cast<int>(row), column)) == 1 ? 1U : 0U);
        words[2 * row] = static_cast<char>(word >> 8U);
        words[2 * row + 1] = static_cast<char>(word & 0xFFU);
    }
    return words;
}

std::string refusalOf(const Form1& form, Cmd id) {
    // The reasons are tried in turn: absent from the edition, then blocked by playback, then a
    // dialog or the window hiding the command.
    if (form.available(id)) return {};
    const std::string label = command(id).plainLabel();
    if (!form.hasCommand(id)) return label + " is not in this edition of glintboard";
    if (form.state().run.animationOn != 0) return label + " cannot be used while something plays";
    return label + " cannot be used now: a dialog is open in the window, or the window hides it";
}

QByteArray RemoteControl::frame() const { return frameWords(currentFrameBytes(form_.state())); }

QJsonObject RemoteControl::state() const {
    const WindowState& s = form_.state();
    // fps is rounded to one decimal: a 30 ms tick gives 10000 / 30 = 333.3, rounded to 333, then
    // divided by 10 for 33.3.
    QJsonObject state{
        {"running", runningName(s.run)},
        {"frame", s.doc.currentFrame()},
        {"frames", s.doc.frameCount()},
        {"fps", qRound(10000.0 / s.run.tickIntervalMs) / 10.0},
        {"output", s.lptOutputOn != 0},
        {"modified", form_.isModified()},
        {"edition", s.edition == Edition::Full ? "full" : "anim"},
    };
    // During a slideshow the file is the playlist, otherwise the document's file. Either one is
    // reported by its library name, and as null when there is no path.
    const std::string& path = s.run.slideshowOn != 0 ? s.run.playlistPath : s.filePath;
    state["file"] = path.empty() ? QJsonValue() : QJsonValue(library_.nameOf(QString::fromStdString(path)));
    const LiveText* text = form_.liveText();
    // text is set only while the live-text timer runs, so text that is not running shows as null.
    state["text"] = text != nullptr && s.run.timer(RunTimer::LiveText).enabled ? QJsonValue(text->shownText())
                                                                               : QJsonValue();
    QJsonArray outputs;
    if (feed_ != nullptr) {
        // Each output's ok is true exactly when its problem is empty.
        for (const auto& output : feed_->outputs()) {
            const std::string problem = output->problem();
            outputs.append(QJsonObject{{"name", QString::fromStdString(output->description())},
                                       {"ok", problem.empty()},
                                       {"problem", QString::fromStdString(problem)}});
        }
    }
    state["outputs"] = outputs;
    // brightness is null without panels, the same case in which setBrightness answers 409.
    state["brightness"] =
        feed_ != nullptr && !feed_->empty() ? QJsonValue(feed_->mapping().brightness) : QJsonValue();
    return state;
}

Reply RemoteControl::library() const {
    // Without a library folder the reply is a 409, not an empty list.
    if (!library_.configured()) return Reply::error(409, "no library folder is set");
    QJsonArray files;
    for (const LibraryEntry& entry : library_.list())
        files.append(QJsonObject{{"name", entry.name}, {"kind", kindName(entry.kind)}});
    return Reply::json(QJsonObject{{"files", files}, {"effects", QJsonArray::fromStringList(effectNames())}});
}

QStringList RemoteControl::effectChoices() const {
    QStringList choices;
    for (const LibraryEntry& entry : library_.list())
        if (entry.kind == LibraryKind::Playlist) choices.append(entry.name);
    // Playlists come first, then the built-in effects.
    return choices + effectNames();
}

Reply RemoteControl::framePng() const {
    // The PNG is drawn with square dots and the LedStyle defaults for everything else.
    LedStyle style;
    style.shape = DotShape::Square;
    const QImage image = renderFrame(currentFrameBytes(form_.state()), style);
    QByteArray png;
    QBuffer buffer(&png);
    // The image is encoded as PNG into the byte array in memory, through the buffer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Reply{200, png, "image/png"};
}

}  // namespace glint
