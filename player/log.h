#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace glint {

enum class Level { Error, Warning, Info };

// The player's messages, on stderr. Each line carries its level: "glintboard-player: warning: ..."
// on a terminal; under systemd, whose journal reads a leading "<N>" as the line's priority,
// "<4>warning: ..." (the journal names the program itself).
class Log {
public:
    explicit Log(std::string program, std::FILE* out = stderr, bool journal = stderrIsJournal());

    void say(Level level, const std::string& text);
    void error(const std::string& text) { say(Level::Error, text); }
    void warning(const std::string& text) { say(Level::Warning, text); }
    void info(const std::string& text) { say(Level::Info, text); }
    // Says `text` the first time `key` comes, and nothing more for it until forget(key): what
    // keeps failing is said once, not on every try.
    void once(const std::string& key, Level level, const std::string& text);
    void forget(const std::string& key) { said_.erase(key); }

    // stderr is a stream of the journal (systemd's JOURNAL_STREAM names its device and inode).
    static bool stderrIsJournal();

private:
    std::string program_;
    std::FILE* out_;
    bool journal_;
    std::set<std::string> said_;
};

}  // namespace glint
