/*
 * Keeps each message in memory with invalid UTF-8 escaped and, while echo is on, prints that
 * stored form to stderr.
 */
#include "core/log.h"

#include <algorithm>
#include <cstdio>

#include "core/utf8.h"

namespace quillo {

void Log::write(LogLevel level, std::string_view text) {
    entries_.push_back({level, escapeInvalidUtf8(text)});  // the dump quotes it as JSON
    if (echo_) {
        const std::string& kept = entries_.back().text;
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(kept.size()), kept.data());
    }
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Counts entries equal to the whole text, as stored after escaping; part of a message does not
// match.
int Log::count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text == text; }));
}

const char* toString(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace quillo
