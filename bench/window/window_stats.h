// What both window programs print when done, one JSON line, so the runner compares like with
// like: frames counted, CPU seconds of the whole process per frame (the GL driver's threads
// included), resident and peak memory, items drawn a frame.
#pragma once

#include <ctime>
#include <fstream>
#include <ostream>
#include <string>

namespace quillo::bench {

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where there is none.
inline long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

inline void printWindowStats(std::ostream& out, int frames, double cpuPerFrame, size_t items, bool software) {
    out << "{\"frames\": " << frames << ", \"cpu_us_per_frame\": " << cpuPerFrame * 1e6
        << ", \"rss_kb\": " << statusKb("VmRSS") << ", \"peak_rss_kb\": " << statusKb("VmHWM")
        << ", \"items\": " << items << ", \"software\": " << (software ? "true" : "false") << "}\n";
}

}  // namespace quillo::bench
