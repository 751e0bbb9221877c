#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Whole-file reads and replacements that never leave a half-written file behind.
///
/// A write goes to a temporary file in the target's folder, is flushed to the disk, and then
/// renamed over the target, after which the folder itself is flushed. Rename within a folder is
/// atomic, so after a crash, a power cut or a full disk the target holds either all of its old
/// content or all of the new. When any step fails the old file stays as it was and the
/// temporary file is removed. Errors name the path and carry the system's reason.
///
/// Plain functions over real files; `Write`, `WriteText`, `Read`, `ReadText`, `Exists` and
/// `Remove` log nothing and may be called from any thread (the background writer calls them on
/// its worker); `MoveAside` logs, so it is for the main thread.
namespace AtomicFile {

struct Result {
    bool ok = false;
    /// What went wrong, empty when `ok`.
    std::string error;
    /// Set when the file was replaced but its folder could not be flushed, which weakens the
    /// guarantee across a power cut only. Not logged here: the caller may be on any thread.
    std::string warning;
};

/// Files larger than this are refused by `Read`: nothing the game reads comes near it, and a
/// bound keeps a wrong path (a device, a huge log) from exhausting memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

/// Replaces `path` with `bytes`. The folder must exist. A new file gets mode 0644; a replaced
/// one keeps its mode. When `path` is a symbolic link, the file it links to is replaced (in that
/// file's folder) and the link stays.
Result Write(const std::string& path, std::span<const uint8_t> bytes);
Result WriteText(const std::string& path, std::string_view text);

/// The whole file; nullopt when it could not be read, with the reason in `error`. A missing
/// file gives nullopt with an empty reason (not an error: callers start from defaults).
std::optional<std::vector<uint8_t>> Read(const std::string& path, std::string* error = nullptr);
std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);

/// Whether anything exists at `path`.
bool Exists(const std::string& path);

/// Keeps a damaged file for inspection instead of letting the next save overwrite it: renames
/// it to `<path>.<reason>-<UTC time stamp>` (with a counter added should that name be taken;
/// an existing file is never replaced). Returns the new path, or nullopt with the reason in
/// `error`.
std::optional<std::string> MoveAside(const std::string& path, std::string_view reason,
                                     std::string* error = nullptr);

/// Removes the file; a missing file counts as removed.
Result Remove(const std::string& path);

/// Removes the temporary files that writes into `folder` left behind when they were cut short
/// (a kill or a power cut between creating and renaming them). Only for a folder no write is
/// under way in (the caller holds the folder's lock). Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

}  // namespace AtomicFile

}  // namespace platform
