/*
 * Expands the braces of a message into text. A single left-to-right scan copies plain characters
 * and turns doubled braces into one. It hands each {name:argument} body to a dispatcher for time,
 * date, countdown or file. Problems are collected once each, in the order met. A token that cannot
 * be expanded is emitted as typed, or as nothing for file. countdownText formats the time left in
 * whole minutes, rounded up.
 */
#include "livetext/tokens.h"

#include <QLocale>
#include <QTimeZone>

namespace glint {
namespace {

const QString kPassed = QStringLiteral("passed");

// Holds references to the caller's clock and file source, so it lives only for one expandTokens
// call.
struct Expander {
    const QDateTime& now;
    const FileSource& files;
    Expansion result;

    // A problem is kept once, so a bad token written three times is reported a single time.
    void report(const QString& problem) {
        if (!result.problems.contains(problem)) result.problems.append(problem);
    }

    // The text of the token between the braces; `typed` is the token as it was written.
    QString token(const QString& body, const QString& typed) {
        // Only the first colon splits name from argument, so {time:HH:mm:ss} passes HH:mm:ss
        // whole.
        const qsizetype colon = body.indexOf(u':');
        const QString name = colon < 0 ? body : body.left(colon);
        const QString argument = colon < 0 ? QString() : body.mid(colon + 1);
        if (name == u"time")
            return QLocale().toString(now, argument.isEmpty() ? QStringLiteral("HH:mm") : argument);
        if (name == u"date")
            return QLocale().toString(now, argument.isEmpty() ? QStringLiteral("yyyy-MM-dd") : argument);
        if (name == u"countdown") return countdown(argument, typed);
        if (name == u"file") return file(argument, typed);
        report(QStringLiteral("Unknown token %1 is shown as typed (write {{ and }} for braces).").arg(typed));
        return typed;
    }

    QString countdown(const QString& argument, const QString& typed) {
        const qsizetype bar = argument.indexOf(u'|');
        // The moment is trimmed, but the text after the first | is kept exactly as written, later
        // bars and spaces included.
        const QString written = (bar < 0 ? argument : argument.left(bar)).trimmed();
        const QString passed = bar < 0 ? kPassed : argument.mid(bar + 1);
        if (written.isEmpty()) {
            report(
                QStringLiteral("%1 needs a date and time, as in {countdown:2025-12-24T18:00}.").arg(typed));
            return typed;
        }
        // An ISO string ending in Z or an offset carries its own time spec, so it skips the
        // rebasing below.
        QDateTime when = QDateTime::fromString(written, Qt::ISODate);
        if (!when.isValid()) {
            report(QStringLiteral("%1: \u201c%2\u201d is not a date and time such as 2025-12-24T18:00.")
                       .arg(typed, written));
            return typed;
        }
        // Without an offset of its own the moment is meant in the clock's time zone.
        if (when.timeSpec() == Qt::LocalTime) when = QDateTime(when.date(), when.time(), now.timeZone());
        // Rebuilding in the clock's zone fails for a wall time that zone never shows, such as one
        // inside a daylight-saving gap.
        if (!when.isValid()) {
            report(QStringLiteral("%1: the clocks skip %2 in the time zone %3.")
                       .arg(typed, written, QString::fromUtf8(now.timeZone().id())));
            return typed;
        }
        return countdownText(now, when, passed);
    }

    QString file(const QString& path, const QString& typed) {
        if (path.isEmpty()) {
            report(QStringLiteral("%1 needs the path of a file, as in {file:/tmp/temperature}.").arg(typed));
            return {};
        }
        // An empty std::function means the caller gave no way to read files.
        if (!files) {
            report(QStringLiteral("%1: files are not read here.").arg(typed));
            return {};
        }
        FileLine line = files(path);
        // The problem is prefixed with the token as typed. The returned text is still shown.
        if (!line.problem.isEmpty()) report(QStringLiteral("%1: %2").arg(typed, line.problem));
        return line.text;
    }

    void run(const QString& message) {
        QString& out = result.text;
        const qsizetype n = message.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = message[i];
            // Doubled braces are handled before any token is sought, so {{time}} yields the
            // literal {time}.
            const bool doubled = i + 1 < n && message[i + 1] == c;
            if (doubled && (c == u'{' || c == u'}')) {
                out += c;
                i += 2;
            } else if (c == u'{') {
                const qsizetype close = message.indexOf(u'}', i + 1);
                const qsizetype open = message.indexOf(u'{', i + 1);
                // In "{a{b}" the first { has another { before its }, so it is copied as typed. The
                // scan then moves one character on, so {b} is still expanded.
                if (close < 0 || (open >= 0 && open < close)) {
                    report(QStringLiteral("A { without its } is shown as typed (write {{ for a brace)."));
                    out += c;
                    ++i;
                    continue;
                }
                // For "x{date}y" with i = 1 and close = 6, the body is "date" and the typed form
                // is "{date}".
                out += token(message.mid(i + 1, close - i - 1), message.mid(i, close - i + 1));
                i = close + 1;
            } else {
                if (c == u'}') report(QStringLiteral("A lone } is shown as typed (write }} for a brace)."));
                out += c;
                ++i;
            }
        }
    }
};

}  // namespace

Expansion expandTokens(const QString& message, const QDateTime& now, const FileSource& files) {
    Expander expander{now, files, {}};
    expander.run(message);
    return std::move(expander.result);
}

QString countdownText(const QDateTime& now, const QDateTime& when, const QString& passed) {
    const qint64 left = now.msecsTo(when);
    // A moment exactly at now already counts as passed.
    if (left <= 0) return passed;
    // 61 seconds left gives (61000 + 59999) / 60000 = 2 minutes.
    const qint64 minutes = (left + 59'999) / 60'000;  // "1m" until the very moment, never "0m"
    constexpr qint64 kMinutesADay = 1440;
    const qint64 days = minutes / kMinutesADay;
    // For 1505 minutes: days = 1, hours = 25 % 24 = 1 and minutes % 60 = 5, giving "1d 1h 5m".
    const qint64 hours = minutes / 60 % 24;
    if (days > 0) return QStringLiteral("%1d %2h %3m").arg(days).arg(hours).arg(minutes % 60);
    // Zero hours are dropped only when there are no days, so a day count keeps "0h".
    if (hours > 0) return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
    return QStringLiteral("%1m").arg(minutes);
}

}  // namespace glint
