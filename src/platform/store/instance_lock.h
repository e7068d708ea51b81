// One game window per data folder: an advisory lock on <data>/quillo.lock, held for the
// whole run. The system lets go of it when the process ends, however it ends, so a crash
// never leaves the folder locked.
#pragma once

#include <filesystem>
#include <string>

namespace quillo {

inline constexpr const char* kInstanceLockFileName = "quillo.lock";

class InstanceLock {
public:
    enum class Outcome {
        Held,       // this process is the one game on the folder
        Taken,      // another game holds it
        Unlockable, // no lock file can be made there (the store will say why it cannot save)
    };

    // Takes the lock without waiting; makes the folder when missing.
    static InstanceLock acquire(const std::filesystem::path& dataFolder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    ~InstanceLock();

    Outcome outcome() const { return outcome_; }
    const std::string& problem() const { return problem_; }

private:
    InstanceLock(int fd, Outcome outcome, std::string problem) : fd_(fd), outcome_(outcome), problem_(std::move(problem)) {}
    int fd_;
    Outcome outcome_;
    std::string problem_;
};

}  // namespace quillo
