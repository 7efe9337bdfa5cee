/*
 * Writes each message as a single flushed line, prefixed either with a journal priority or with
 * the program's name. It keeps a set of keys so that once() reports a repeating problem a single
 * time until forget.
 */
#include "player/log.h"

#include <sys/stat.h>

#include <cstdlib>

namespace glint {
namespace {

const char* word(Level level) {
    switch (level) {
        case Level::Error:
            return "error";
        case Level::Warning:
            return "warning";
        case Level::Info:
            return "info";
    }
    return "";
}

// The syslog priorities that the journal reads from a line's "<N>".
int priority(Level level) {
    switch (level) {
        case Level::Error:
            return 3;
        case Level::Warning:
            return 4;
        case Level::Info:
            return 6;
    }
    return 6;
}

}  // namespace

Log::Log(std::string program, std::FILE* out, bool journal)
    : program_(std::move(program)), out_(out), journal_(journal) {}

void Log::say(Level level, const std::string& text) {
    // One line per message: a message of several lines keeps them, indented under the first.
    std::string body;
    // Text a, LF, b becomes a, LF, two spaces, b.
    for (char c : text) {
        body += c;
        if (c == '\n') body += "  ";
    }
    if (journal_)
        std::fprintf(out_, "<%d>%s: %s\n", priority(level), word(level), body.c_str());
    else
        std::fprintf(out_, "%s: %s: %s\n", program_.c_str(), word(level), body.c_str());
    // Flushed at once, so each line is out even when the stream is buffered.
    std::fflush(out_);
}

void Log::once(const std::string& key, Level level, const std::string& text) {
    // insert reports true only for a key not yet in the set.
    if (said_.insert(key).second) say(level, text);
}

bool Log::stderrIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (stream == nullptr) return false;
    unsigned long long device = 0, inode = 0;
    // Anything other than two numbers separated by a colon counts as no journal.
    if (std::sscanf(stream, "%llu:%llu", &device, &inode) != 2) return false;
    struct stat st {};
    if (::fstat(2, &st) != 0) return false;
    return st.st_dev == device && st.st_ino == inode;
}

}  // namespace glint
