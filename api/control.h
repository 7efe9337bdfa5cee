#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "api/dialog_tap.h"
#include "api/library.h"
#include "api/reply.h"
#include "port/frame_feed.h"
#include "window/form1.h"

namespace glint {

// The frame as other programs get it: 16 rows from the top, each two bytes, the left half first
// and the leftmost LED its highest bit.
inline constexpr int kFrameWordBytes = 2 * kSide;
QByteArray frameWords(const FrameBytes& frame);

// What other programs can do, each a command of the window model run as its button, menu item or
// key would run it, with the same gating: a request that the window would refuse now is refused
// with 409 and the reason, one with a wrong body with 400 naming the field, and either changes
// nothing. Requests that put something new on the matrix stop what plays first (as Stop would).
class RemoteControl {
public:
    // The effects by the names requests use.
    static const QStringList& effectNames();

    RemoteControl(Form1& form, DialogTap& tap, FrameFeed* feed, Library library);

    [[nodiscard]] QJsonObject state() const;
    [[nodiscard]] Reply library() const;
    [[nodiscard]] Reply framePng() const;
    [[nodiscard]] QByteArray frame() const;
    // The playlists of the library and the built-in effects, by the names that play takes.
    [[nodiscard]] QStringList effectChoices() const;

    // {"file": NAME} an animation, a playlist or a picture of the library; {"effect": NAME};
    // {} starts the animation shown.
    Reply play(const QByteArray& body);
    Reply stop();
    // JSON {"rows": [16 words]} or {"bits": "0101…"} replaces the frame shown; a picture (any
    // other content type) becomes the animation and plays when it has several frames.
    Reply showFrame(const QByteArray& body, const QByteArray& contentType);
    // {"message": TEXT, "font", "size", "mode", "speed", "spacing", "repeats"}
    Reply text(const QByteArray& body);
    // {"brightness": 0..255}
    Reply brightness(const QByteArray& body);
    // {"on": true|false}: output to the matrix and the panels, as LPT on / off.
    Reply output(const QByteArray& body);

    // The same as the requests above, for MQTT's commands.
    Reply playEffect(const QString& name);
    Reply playFile(const QString& name);
    Reply showText(const QString& message);
    Reply setBrightness(int value);
    Reply setOutput(bool on);
    // One frame in place of the frame shown (the other direction of /api/live).
    Reply putFrame(const FrameBytes& frame);

private:
    // Stops what plays, as Stop would; the refusal when the window would not.
    std::optional<Reply> stopFirst();
    std::optional<Reply> refused(Cmd id) const;
    Reply showFrames(const std::vector<FrameBytes>& frames);
    Reply replaceFrame(const FrameBytes& frame);
    Reply startText(const LiveTextOptions& options);
    Reply done() const { return Reply::json(state()); }

    Form1& form_;
    DialogTap& tap_;
    FrameFeed* feed_;
    Library library_;
};

// Why the window would not run `id` now, in words; empty when it would.
std::string refusalOf(const Form1& form, Cmd id);

}  // namespace glint
