#include "core/log.h"

#include <algorithm>
#include <cstdio>

namespace quillo {

void Log::write(LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
    if (echo_) {
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
    }
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

int Log::count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.text == text; }));
}

const char* toString(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace quillo
