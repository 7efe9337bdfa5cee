#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace glint {

// The first line of a text file as a message shows it, or why it shows nothing.
struct FileLine {
    QString text;
    QString problem;  // empty when the file was read
};

// Reads the first line of the file at a path; WatchedFiles is the real one.
using FileSource = std::function<FileLine(const QString& path)>;

// A message with its tokens replaced, and what was wrong with them.
struct Expansion {
    QString text;
    QStringList problems;  // one sentence each, in the order the message has them
};

// Replaces the tokens of `message` as they read at `now` (in now's time zone):
//   {time}, {time:FORMAT}   the time, "HH:mm" or in Qt's date-time FORMAT ("h:mm ap", "HH:mm:ss")
//   {date}, {date:FORMAT}   the date, "yyyy-MM-dd" or in FORMAT ("ddd d MMM")
//   {countdown:WHEN}        what is left until WHEN (ISO 8601, "2025-12-24T18:00"; without an
//                           offset, in now's time zone) as "2d 5h 3m", "5h 3m" or "3m", minutes
//                           rounded up; once WHEN has come, "passed", or MESSAGE with
//                           {countdown:WHEN|MESSAGE}
//   {file:PATH}             the first line of the file, from `files`
//   {{ and }}               a brace
// Anything else in braces, a { without its } and a lone } are shown as typed and reported.
Expansion expandTokens(const QString& message, const QDateTime& now, const FileSource& files);

// What is left from `now` until `when`, in the form {countdown} shows it; `passed` once it came.
QString countdownText(const QDateTime& now, const QDateTime& when, const QString& passed);

}  // namespace glint
