/*
 * Reads, replaces, renames and removes whole files through POSIX calls. Write resolves links,
 * fills a temporary file beside the target and publishes it by a rename followed by a folder
 * flush; MoveAside and Remove flush the folder in the same way after they change a name. Read
 * fills a buffer that can outgrow the size first reported, and the text variants only convert to
 * and from bytes. The functions keep no state of their own: system calls report through errno,
 * which is saved before cleanup calls such as close or unlink can overwrite it.
 */
#include "platform/storage/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace platform::AtomicFile {

namespace {

std::string Reason(int error) { return std::strerror(error); }

Result Failure(std::string message) { return Result{false, std::move(message), {}}; }

/// The folder part of `path` ("." when it has none).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/save.dat" the slash is at 0, and the substr below would give an empty folder instead
    // of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A path that ends in a slash gives an empty name, which Write refuses.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loops because write may take only part of the data: of 10 bytes it may accept 4, and the next
// round offers the remaining 6 from data + 4. On failure the reason is left in `error`, since the
// caller still has to close the file before it builds its message.
bool WriteAll(int fd, const uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (written == 0) {  // cannot happen for regular files, but must not loop forever
            error = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

/// Flushes the folder's entries; empty, or a warning. The rename already happened, so a failure
/// here only weakens the guarantee across a power cut: worth a warning, not a failed write.
std::string SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string warning;
    if (::fsync(fd) != 0 && errno != EINVAL)
        warning = "[AtomicFile] cannot flush the folder " + folder + ": " + Reason(errno);
    ::close(fd);
    return warning;
}

// Has a fixed width with the largest unit first and no colons or slashes, so stamps sort by time
// as plain text and can be part of a file name.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Renames without ever replacing an existing file; false with errno set on failure.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so no other process can create `to` in between.
    // EINVAL and ENOSYS mean that the call or the flag is not supported, and only these lead to
    // the hard link below; other errors, EEXIST among them, go back to the caller in errno.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without no-replace renames: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

/// The file a chain of symbolic links at `path` ends in (the path itself when it is no link),
/// so that a replacement goes to the linked file instead of replacing the link. A loop or a link
/// that cannot be read leaves the path as it is, and the write reports what it meets there.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // The bound ends a loop of links: after 40 hops the original path is returned.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        // A name that does not exist also ends the walk, so a link to a missing file gives the
        // missing target, and the write creates it there.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[4096];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0) return path;
        const std::string next(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: /a/b linking to c/d becomes /a/c/d.
        current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
    }
    return path;
}

}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder) {
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return removed;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // ".<name>.tmp-XXXXXX", as Write makes them.
        const std::size_t mark = name.rfind(".tmp-");
        // The suffix is 11 characters, 5 for ".tmp-" and 6 for the part mkostemp fills in. So
        // ".save.tmp-Ab12Cd" matches, while "save.tmp-Ab12Cd" lacks the leading dot and
        // ".save.tmp-Ab12" is too short.
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0 ||
            name.size() - mark != 11)
            continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat does not follow links, so a link or a folder with a matching name is left alone.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) removed.push_back(path);
    }
    ::closedir(dir);
    return removed;
}

Result Write(const std::string& requestedPath, std::span<const uint8_t> bytes) {
    // From here on everything uses the resolved path, so the temporary file lands in the folder of
    // the real file, where a rename can replace it.
    const std::string path = FollowLinks(requestedPath);
    const std::string name = NameOf(path);
    if (name.empty() || name == "." || name == "..")
        return Failure("cannot write \"" + path + "\": it names a folder");
    const std::string folder = FolderOf(path);

    // mkostemp replaces the six X characters in this string, so afterwards `temporary` holds the
    // real name for the rename or the cleanup.
    std::string temporary = folder + "/." + name + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure("cannot create a temporary file for " + path + ": " + Reason(errno));

    int error = 0;
    // Names the first step that failed; null means that all have succeeded so far. The chain below
    // stops at that step, and `error` keeps its errno.
    const char* step = nullptr;
    struct stat existing {};
    const mode_t mode = (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
                            ? (existing.st_mode & 07777)
                            : 0644;
    // mkostemp creates the file readable and writable by its owner only, so the mode is set
    // explicitly, before the rename makes the file visible under its final name.
    if (::fchmod(fd, mode) != 0) {
        error = errno;
        step = "set the mode of";
    } else if (!WriteAll(fd, bytes.data(), bytes.size(), error)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "flush";
    }
    // The descriptor is closed whatever happened before, but a close error is recorded only when
    // no earlier step failed, so the first cause is the one reported.
    if (::close(fd) != 0 && !step) {
        error = errno;
        step = "close";
    }
    if (step) {
        ::unlink(temporary.c_str());
        return Failure(std::string("cannot ") + step + " " + path + " (temporary file " + temporary +
                       "): " + Reason(error) + "; the old file is unchanged");
    }
    // This must come after the fsync above: renaming first could leave the new name pointing at
    // content that never reached the disk.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace " + path + ": " + Reason(error) + "; the old file is unchanged");
    }
    return Result{true, {}, SyncFolder(folder)};
}

Result WriteText(const std::string& path, std::string_view text) {
    return Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// `error` is cleared first, so after a nullopt an empty string tells a missing file from one that
// could not be read.
std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error) {
    if (error) error->clear();
    auto fail = [&](std::string message) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // not there: no error
        return fail("cannot open " + path + ": " + Reason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int e = errno;
        ::close(fd);
        return fail("cannot inspect " + path + ": " + Reason(e));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(path + " is not a regular file");
    }
    const auto tooLarge = [&] {
        return path + " is too large to read (over " + std::to_string(kMaxReadBytes) + " bytes)";
    };
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) {
        ::close(fd);
        return fail(tooLarge());
    }

    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // The file may grow while it is read; read up to the bound and one byte beyond.
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxReadBytes) {
                ::close(fd);
                return fail(tooLarge());
            }
            // A full buffer does not prove the end of the file; only a read of 0 bytes does. A
            // 10-byte file fills its 10-byte buffer, which grows to 4096 so that the next read can
            // return 0. The cap of kMaxReadBytes + 1 lets a file of exactly the limit pass, while
            // one more byte is noticed at the top of the loop.
            bytes.resize(std::min(kMaxReadBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail("cannot read " + path + ": " + Reason(e));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (filled > kMaxReadBytes) return fail(tooLarge());
    // Drops the unused tail of the buffer, also when the file shrank after fstat.
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path, std::string* error) {
    auto bytes = Read(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> MoveAside(const std::string& path, std::string_view reason, std::string* error) {
    if (error) error->clear();
    const std::string base = path + "." + std::string(reason) + "-" + UtcStamp();
    // The first try uses the plain stamped name, the later ones add "-1" to "-99", so files set
    // aside within the same second get different names.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (RenameNoReplace(path, candidate)) {
            if (const std::string warning = SyncFolder(FolderOf(path)); !warning.empty())
                Log::Warning(warning);
            return candidate;
        }
        // Only a taken name is worth another try; other errors would meet the next candidate as
        // well.
        if (errno != EEXIST) {
            if (error) *error = "cannot move " + path + " aside to " + candidate + ": " + Reason(errno);
            return std::nullopt;
        }
    }
    if (error) *error = "cannot move " + path + " aside: every name like " + base + " is taken";
    return std::nullopt;
}

Result Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Failure("cannot remove " + path + ": " + Reason(errno));
    return Result{true, {}, SyncFolder(FolderOf(path))};
}

}  // namespace platform::AtomicFile
