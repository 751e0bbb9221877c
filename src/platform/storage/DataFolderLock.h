#pragma once

#include <string>

namespace platform {

/// Keeps a data folder to one running game: an exclusive advisory lock (flock) on the file
/// ".quillibar.lock" in the folder, held from `Acquire` until the lock is destroyed (or the
/// process ends, however it ends, so a crash never leaves the folder locked). The holder's
/// process id is written into the file, so that a refusal can name it.
///
/// A folder where the lock file can neither be created nor opened (a read-only folder without
/// one) cannot be locked; `Acquire` then reports `Unlockable` and the caller may go on, since no
/// other game can save into that folder either.
class DataFolderLock {
public:
    enum class StatusEnum { Held, InUse, Unlockable };

    static constexpr const char* kFileName = ".quillibar.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries once, without waiting. The folder must exist. `InUse` when another process holds
    /// the lock; `Message()` then says so in one line (with that process's id when known).
    StatusEnum Acquire(const std::string& folder);
    /// Lets the lock go (the file stays, unlocked).
    void Release();

    bool Held() const { return _fd >= 0; }
    /// Why the lock is not held, naming the folder; empty when it is.
    const std::string& Message() const { return _message; }

private:
    int _fd = -1;
    std::string _message;
};

}  // namespace platform
