/*
 * Describes a Show in words for log messages.
 */
#include "player/show.h"

namespace glint {

std::string describe(const Show& show) {
    std::string text;
    switch (show.kind) {
        case Show::Kind::Off:
            // Off returns at once, so "dark" never carries a brightness.
            return "dark";
        case Show::Kind::File:
            text = show.path;
            break;
        case Show::Kind::DigitalClock:
            text = "the digital clock";
            break;
        case Show::Kind::AnalogClock:
            text = "the analog clock";
            break;
        case Show::Kind::Sparkle:
            text = "the random sparkle";
            break;
        case Show::Kind::Text:
            text = "the text \"" + show.text + "\"";
            break;
    }
    // A set brightness is appended: a File show of wink.led with brightness 40 gives "wink.led at
    // brightness 40".
    if (show.brightness) text += " at brightness " + std::to_string(*show.brightness);
    return text;
}

}  // namespace glint
