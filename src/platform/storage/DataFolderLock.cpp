/*
 * Claims a data folder by taking a non-blocking flock on a file inside it and keeping the
 * descriptor open. Acquire drops an earlier lock first, and on success writes its process id for a
 * refused process to read. The lock is held exactly while _fd is 0 or more, so every failing path
 * closes its local descriptor and leaves _fd at -1.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The process id written by the holder, or empty.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char c : text)
        if (c < '0' || c > '9') return {};
    return text;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::StatusEnum DataFolderLock::Acquire(const std::string& folder) {
    Release();
    _message.clear();
    const std::string path = folder + "/" + kFileName;
    // Close-on-exec matters because a program started by exec would otherwise inherit the
    // descriptor and keep the lock alive.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder that cannot be written may still hold the file of an earlier run.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        _message = "cannot lock the data folder " + folder + ": " + std::strerror(errno);
        return StatusEnum::Unlockable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as later calls may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            _message = "the data folder " + folder + " is in use by another running game" +
                       (holder.empty() ? std::string() : " (process " + holder + ")");
            ::close(fd);
            return StatusEnum::InUse;
        }
        _message = "cannot lock the data folder " + folder + ": " + std::strerror(error);
        ::close(fd);
        return StatusEnum::Unlockable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Done only after the lock is won, so a refused process cannot erase the holder's id. On a
    // descriptor opened read-only this fails, and the lock still counts as held.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    _fd = fd;
    return StatusEnum::Held;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
}

}  // namespace platform
