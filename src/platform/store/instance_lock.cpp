/*
 * Ties a file lock to the lifetime of an object: acquire opens the file and locks it, and closing
 * the descriptor releases it.
 */
#include "platform/store/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillo {

InstanceLock InstanceLock::acquire(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    // The error is not looked at: without the folder the open below fails and reports the problem.
    std::filesystem::create_directories(dataFolder, ec);
    const std::filesystem::path file = dataFolder / kInstanceLockFileName;
    // O_CLOEXEC matters because a started program that inherited the descriptor would keep the
    // lock alive.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return InstanceLock(-1, Outcome::Unlockable, file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd, Outcome::Held, {});
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return InstanceLock(-1, Outcome::Taken, {});
    return InstanceLock(-1, Outcome::Unlockable, file.string() + ": " + std::strerror(error));
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(other.fd_), outcome_(other.outcome_), problem_(std::move(other.problem_)) {
    // Otherwise the moved-from object would close the descriptor and release the lock.
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace quillo
