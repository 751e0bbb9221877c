#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The store of authored assets (catalogue, configuration, string tables, fonts, sounds),
/// loaded by their path below the assets folder without the file's extension: "GameStaticData"
/// is "<root>/GameStaticData.json", "Localization/en" is "<root>/Localization/en.<ext>". A path
/// that already names an existing file (extension included) is taken as it is. When several
/// files share the name, text formats win in this order: .json, .txt, .csv, .xml, .bytes; then
/// the first by name.
///
/// Paths must stay inside the assets folder: absolute paths, ".." parts and backslashes are
/// refused with a logged error even though paths come from authored data.
///
/// The root is, unless set for the current application, the first folder that exists of:
/// the one the environment variable QUILLIBAR_ASSETS names; for a program run from its build
/// folder, the sources' assets; "assets" beside the executable; "../share/quillibar/assets" from
/// the executable's folder (an installed game, wherever its prefix was moved); the install
/// prefix's "share/quillibar/assets"; the sources' assets. Main thread only; loads read the disk
/// every time.
namespace Resources {

/// The file's text; nullopt (logged) when it is missing, refused or unreadable.
std::optional<std::string> LoadText(std::string_view path);
std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
/// The full path of the file that `path` names; nullopt (logged) when missing or refused.
std::optional<std::string> ResolvePath(std::string_view path);
/// Whether `path` names an asset, without logging anything.
bool Exists(std::string_view path);

std::string AssetsRoot();
/// Whether the root is a folder that exists.
bool AssetsFound();
/// The folders the root was looked for in, in order.
std::vector<std::string> PlacesLookedIn();
/// One line for a program that found no assets, naming every place it looked.
std::string MissingAssetsMessage();
/// Empty restores the default.
void SetAssetsRoot(std::string root);

}  // namespace Resources

}  // namespace platform
