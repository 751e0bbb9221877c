#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

/// A new, empty folder under the system's temporary folder, named `prefix` and six random
/// characters (mkdtemp), so that no two tests, processes or checkouts running at the same time
/// ever share one. The caller removes it. Aborts when none can be made.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

/// A `MakeTempFolder` removed, with everything in it, when this goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "quillibar") : _path(MakeTempFolder(prefix).string()) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace testsupport
