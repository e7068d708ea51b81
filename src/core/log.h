// The game's diagnostic log: two levels (information, error), echoed to stderr
// and kept in memory so tests and the sim dump can read what was said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { entries_.clear(); }

    // Tests and the sim keep the terminal quiet; the game echoes to stderr.
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<LogEntry> entries_;
    bool echo_ = true;
};

const char* toString(LogLevel level);

}  // namespace quillo
