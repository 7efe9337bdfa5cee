/*
 * Turns the player's command line into a PlayerCommandLine. Options are declared on a
 * QCommandLineParser, parsed, then checked in a fixed order. Each failure stores one message in
 * result.error and returns at once. Help and version stop before any check; outputs, mapping and
 * API settings come next. Then exactly one thing to play is chosen, and playback options are
 * checked against that choice.
 */
#include "player/command_line.h"

#include <QCommandLineParser>
#include <cmath>

#include "launch/outputs.h"
#include "player/schedule_values.h"

namespace glint {
namespace {

// Shown at the top of --help. The exit codes listed are text only; nothing in this file returns
// them.
const char* kDescription =
    "Plays animations (.led, .glint), playlists (.pat), pictures (GIF, PNG, BMP, JPEG), the clocks and the "
    "random "
    "sparkle on a 16 x 16 LED matrix without a display, by itself or on a schedule.\n\n"
    "Exit codes: 0 ended as asked (--once, --duration, SIGTERM, SIGINT); 1 refused to run as root; 2 the "
    "command line or the schedule is wrong; 3 an output could not be opened; 4 the file named cannot be "
    "played.\nSIGHUP reads the schedule again (or the file named) and starts what plays anew.";

// Rejects text that does not parse, zero, negatives and non-finite values.
std::optional<double> positiveNumber(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::chrono::milliseconds> parseDuration(const std::string& text) {
    QString number = QString::fromStdString(text).trimmed();
    double unit = 1000;
    // One trailing unit letter is removed, matched case-sensitively. "15M" and "2hs" are left
    // unparsable and fail. A bare "90" stays in seconds.
    if (number.endsWith('s')) {
        number.chop(1);
    } else if (number.endsWith('m')) {
        number.chop(1);
        unit = 60'000;
    } else if (number.endsWith('h')) {
        number.chop(1);
        unit = 3'600'000;
    }
    const std::optional<double> value = positiveNumber(number);
    // The 1e15 ms cap, about 31,700 years, keeps the rounded value within long long. For example,
    // "15m" gives 15 × 60000 = 900000 ms.
    if (!value || *value * unit > 1e15) return std::nullopt;
    // Rounded to the nearest millisecond, so "1.5h" gives llround(5400000.0) ms.
    return std::chrono::milliseconds(static_cast<long long>(std::llround(*value * unit)));
}

PlayerCommandLine readPlayerCommandLine(const QStringList& arguments) {
    PlayerCommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // --port may be given several times; each value becomes one output name.
    const QCommandLineOption port("port", portOptionHelp() + " Give at least one.", "backend");
    const MappingOptions mappingOptions;
    const QCommandLineOption schedule(
        "schedule", "Play what the schedule FILE (TOML) names for each time of day.", "file");
    const QCommandLineOption clock("clock", "Show a clock: digital or analog.", "face");
    const QCommandLineOption sparkle("sparkle", "Show the random sparkle.");
    const QCommandLineOption text(
        "text",
        "Show a text, scrolling; {time}, {date} and the other tokens of the window's Show "
        "text work here. With -, each line of standard input is the new message.",
        "message");
    const QCommandLineOption loop("loop", "Play the file round and round (the default).");
    const QCommandLineOption once("once",
                                  "Play the file (or every file of the playlist) through once, then end.");
    const QCommandLineOption fps("fps", "Frames per second, as the nearest speed playback has (0.3 to 25).",
                                 "rate");
    const QCommandLineOption duration("duration",
                                      "End after this long: seconds, or with s, m or h (15m, 2h).", "time");
    const QCommandLineOption allowRoot(
        "allow-root", "Run as root even without an invoking user to return to (containers).");
    parser.addOption(port);
    mappingOptions.addTo(parser);
    const ApiCommandLine apiOptions;
    apiOptions.addTo(parser);
    parser.addOptions({schedule, clock, sparkle, text, loop, once, fps, duration, allowRoot});
    parser.addPositionalArgument(
        "file", "An animation (.led, .glint), a playlist (.pat) or a picture to play.", "[file]");

    // Returns a copy of result with the error set. Fields filled before the failure stay in it.
    const auto fail = [&result](const std::string& error) {
        result.error = error;
        return result;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText().toStdString());
    // Set as soon as parsing succeeds, so every later failure also carries the help text. A parse
    // failure returns it empty.
    result.helpText = parser.helpText().replace("<executable_name>", "glintboard-player").toStdString();
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    // Help and version skip all checks below, so --help alone succeeds without any --port.
    if (result.help || result.version) return result;

    for (const QString& name : parser.values(port)) result.ports.push_back(name.toStdString());
    if (result.ports.empty())
        return fail(
            "name at least one output with --port, e.g. --port ddp:192.168.1.50 or --port /dev/parport0");
    std::string mappingError;
    // One string takes the error of whichever group fails first. The API options are not applied
    // when the mapping fails.
    if (!mappingOptions.apply(parser, result.mapping, mappingError)) return fail(mappingError);
    if (!apiOptions.apply(parser, result.api, mappingError)) return fail(mappingError);
    result.allowRoot = parser.isSet(allowRoot);

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return fail("name one file to play, not " + std::to_string(files.size()));
    // isSet counts an option once however often it repeats. A file plus --clock sums to 2 and
    // fails; giving nothing sums to 0.
    const int sources = static_cast<int>(files.size()) + (parser.isSet(schedule) ? 1 : 0) +
                        (parser.isSet(clock) ? 1 : 0) + (parser.isSet(sparkle) ? 1 : 0) +
                        (parser.isSet(text) ? 1 : 0);
    if (sources == 0)
        return fail("nothing to play: name a file, or give --schedule, --clock, --sparkle or --text");
    if (sources > 1) return fail("give one of a file, --schedule, --clock, --sparkle or --text");
    if (!files.isEmpty()) {
        const std::string file = files.front().toStdString();
        // Only the name is judged here; the file is not opened.
        if (!isPlayableName(file))
            return fail(file +
                        " is not an animation (.led, .glint), a playlist (.pat) or a picture (.gif, .png, "
                        ".bmp, .jpg)");
        result.show.kind = Show::Kind::File;
        result.show.path = file;
    } else if (parser.isSet(schedule)) {
        result.schedule = parser.value(schedule).toStdString();
    } else if (parser.isSet(clock)) {
        const QString face = parser.value(clock);
        // Faces are compared exactly, so "Digital" fails.
        if (face != "digital" && face != "analog")
            return fail("--clock " + face.toStdString() + ": use digital or analog");
        result.show.kind = face == "digital" ? Show::Kind::DigitalClock : Show::Kind::AnalogClock;
    } else if (parser.isSet(sparkle)) {
        result.show.kind = Show::Kind::Sparkle;
    } else {
        result.show.kind = Show::Kind::Text;
        // Only a message of exactly "-" reads standard input and leaves show.text unset. Any other
        // value, "- " included, is shown as text.
        result.textFromInput = parser.value(text) == "-";
        if (!result.textFromInput) result.show.text = parser.value(text).toStdString();
    }

    // Checked after the source is chosen, because --once is allowed only when a file was named.
    // --loop sets no field.
    if (parser.isSet(once) && parser.isSet(loop)) return fail("--once and --loop together: choose one");
    result.once = parser.isSet(once);
    if (result.once && result.show.kind != Show::Kind::File)
        return fail("--once plays a file through once; for anything else give --duration");
    if (parser.isSet(fps)) {
        // The rate is stored as given, required only to be finite and above 0.
        result.framesPerSecond = positiveNumber(parser.value(fps));
        if (!result.framesPerSecond)
            return fail("--fps " + parser.value(fps).toStdString() +
                        ": give frames per second above 0, e.g. 12.5");
    }
    if (parser.isSet(duration)) {
        // --duration 90 gives 90000 ms; --duration 0 fails because zero is not positive.
        result.duration = parseDuration(parser.value(duration).toStdString());
        if (!result.duration)
            return fail("--duration " + parser.value(duration).toStdString() +
                        ": give seconds, or a number with s, m or h, e.g. 90, 15m, 2h");
    }
    // Only this return leaves result.error empty.
    return result;
}

}  // namespace glint
