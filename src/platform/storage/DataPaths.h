#pragma once

#include <string>

namespace platform {

/// Where the game keeps what it writes. Both folders follow the XDG base directories:
/// - persistent data (progress, service caches): `$XDG_DATA_HOME/quillibar`, by default
///   `~/.local/share/quillibar`;
/// - stored settings: `$XDG_CONFIG_HOME/quillibar`, by default `~/.config/quillibar`.
/// A relative XDG value is ignored, as the XDG rules ask. Tests and tools override either folder
/// for the current application only; a new application starts from the defaults again.
///
/// Each getter creates the folder (with its parents) when it is missing, so callers can write
/// into it at once; a folder that cannot be created is logged once and still returned, and the
/// write that follows reports its own error. Paths carry no trailing slash.
namespace DataPaths {
std::string PersistentDataPath();
std::string SettingsPath();
/// Empty restores the default.
void SetPersistentDataPath(std::string path);
void SetSettingsPath(std::string path);
}  // namespace DataPaths

}  // namespace platform
