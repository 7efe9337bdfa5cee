/*
 * Handles a request to show scrolling or static text. text() checks the JSON body, then takes one
 * of two routes: a message with no other field goes through showText(), which may swap the words
 * of a running text in place, and anything else builds full LiveTextOptions. Both routes end in
 * startText(), which checks the options, stops what is playing and starts the text, turning
 * anything the window model says into the reply's error.
 */
#include "api/control.h"
#include "api/json_fields.h"

namespace glint {
namespace {

constexpr int kLongestMessage = 1000;
constexpr int kLongestFontName = 200;
constexpr int kMostSpacing = 16;

const QStringList& modeNames() {
    // Each name's position in this list is cast to TextMode when options are built, so "static"
    // gives 2; reordering the list changes which mode a name selects.
    static const QStringList names{"scroll-left", "scroll-up", "static"};
    return names;
}

// A message may not read files: {file:PATH} would show any file the program can read.
std::string tokenProblem(const QString& message) {
    if (message.contains(QLatin1String("{file:")))
        return "message: {file:…} tokens read files on this machine and cannot be sent from outside";
    return {};
}

}  // namespace

Reply RemoteControl::text(const QByteArray& body) {
    JsonFields fields = JsonFields::parse(body);
    const std::optional<QString> message = fields.text("message", kLongestMessage);
    const std::optional<QString> font = fields.text("font", kLongestFontName);
    const std::optional<int> size = fields.integer("size", kSmallestTextPixels, kLargestTextPixels);
    const std::optional<QString> mode = fields.word("mode", modeNames());
    const std::optional<double> speed = fields.number("speed", kSlowestText, kFastestText);
    const std::optional<int> spacing = fields.integer("spacing", 0, kMostSpacing);
    const std::optional<int> repeats = fields.integer("repeats", 0, kMostTextRepeats);
    // finish() runs only after every known field has been read, so a misspelled field is refused
    // as unknown; a type or range problem found earlier is reported in its place.
    if (!fields.finish()) return Reply::error(400, fields.error());
    if (!message) return Reply::error(400, "message: give the text to show");
    if (const std::string problem = tokenProblem(*message); !problem.empty())
        return Reply::error(400, problem);

    // A bare {"message": "hi"} takes the showText route, so a text already running keeps its font,
    // speed and spacing and only changes its words.
    const bool messageOnly = !font && !size && !mode && !speed && !spacing && !repeats;
    if (messageOnly) return showText(*message);
    LiveTextOptions options;
    options.message = *message;
    if (font) options.look.fontFamily = *font;
    if (size) options.look.pixelSize = *size;
    // indexOf cannot return -1 here because word() already refused any name outside modeNames().
    if (mode) options.look.mode = static_cast<TextMode>(modeNames().indexOf(*mode));
    if (speed) options.look.speed = *speed;
    if (spacing) options.look.spacing = *spacing;
    if (repeats) options.repeats = *repeats;
    return startText(options);
}

Reply RemoteControl::showText(const QString& message) {
    if (const std::string problem = tokenProblem(message); !problem.empty())
        return Reply::error(400, problem);
    // A text that is shown takes the new message and starts a fresh pass.
    if (form_.liveText() != nullptr && form_.state().run.animationOn != 0) {
        // The form may refuse the change, and then the request fails with 409 so the caller can
        // send it again.
        if (!form_.setTextMessage(message)) return Reply::error(409, "the window is busy; try again");
        return done();
    }
    // With nothing running, the message starts with the default look in LiveTextOptions.
    LiveTextOptions options;
    options.message = message;
    return startText(options);
}

Reply RemoteControl::startText(const LiveTextOptions& options) {
    if (const QString problem = checkLiveText(options); !problem.isEmpty())
        return Reply::error(400, problem.toStdString());
    // A refusal from stopFirst() or refused() is returned as it stands, and nothing is shown.
    if (auto refusal = stopFirst()) return *refusal;
    if (auto refusal = refused(Cmd::ShowText)) return *refusal;
    // The capture lasts until the function returns, so a message the model gives during showText()
    // becomes the 409 text, with a generic text when it says nothing.
    DialogTap::Capture capture(tap_);
    if (!form_.showText(options))
        return Reply::error(409, capture.said().empty() ? "the text did not start" : capture.said());
    return done();
}

}  // namespace glint
