// Other processes on the settings store, for the durability tests: the game's own binary
// run as a player or a script would run it, and another program holding the file.
#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillo::testing {

inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string commandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += shellQuoted(word) + " ";
    return line;
}

// Runs the command to its end; its exit code, with what it wrote to stdout and stderr.
struct Finished {
    int code;
    std::string out;
};
inline Finished runToEnd(const std::vector<std::string>& words) {
    FILE* pipe = popen((commandLine(words) + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Another program holding the settings file from construction for `seconds`: "write" keeps
// writers out, "all" keeps readers out too. Waits for it to let go on destruction.
class StoreHolder {
public:
    StoreHolder(const std::filesystem::path& file, const std::string& mode, double seconds) {
        const std::string script = std::string(QUILLO_TEST_FIXTURES) + "/../store_tools/hold_store.py";
        pipe_ = popen(commandLine({"python3", script, file.string(), mode, std::to_string(seconds)}).c_str(), "r");
        char line[64] = {};
        held_ = pipe_ && fgets(line, sizeof line, pipe_) && std::string(line) == "held\n";
    }
    ~StoreHolder() { release(); }
    StoreHolder(const StoreHolder&) = delete;
    StoreHolder& operator=(const StoreHolder&) = delete;

    bool held() const { return held_; }
    // True when it let go only now, so it was still holding until this call.
    bool release() {
        if (!pipe_) return false;
        char line[64] = {};
        const bool releasedNow = fgets(line, sizeof line, pipe_) && std::string(line) == "released\n";
        pclose(pipe_);
        pipe_ = nullptr;
        return releasedNow;
    }

private:
    FILE* pipe_ = nullptr;
    bool held_ = false;
};

// Starts a command without waiting for it, its output thrown away.
inline pid_t startQuietly(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0x1 /* O_WRONLY */, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0x1, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace quillo::testing
