#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace game::testing {

/// The folders `FreshTestFolder` made in this process.
inline std::vector<std::filesystem::path>& MadeTestFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

inline void RemoveMadeTestFolders() {
    for (const std::filesystem::path& folder : MadeTestFolders()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

/// A fresh folder under the test temp directory, named after the running test and the process
/// (other build folders run the same tests at the same time in the same temp directory), removed
/// when the test program ends.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (MadeTestFolders().empty()) std::atexit(&RemoveMadeTestFolders);
    MadeTestFolders().push_back(folder);
    return folder;
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace game::testing
