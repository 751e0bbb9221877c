/*
 * Checks which folders are given out for persistent data and settings, and that they are created.
 * The defaults follow the XDG variables and fall back to folders under HOME, while an override
 * lasts only as long as the application it was set in. ScopedEnv is declared ahead of the
 * application, so the variables are in place before it starts and are restored after it has gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Application.h"
#include "platform/storage/DataPaths.h"
#include "unit/storage/TempFolder.h"

namespace platform {
namespace {

using storagetest::TempFolder;

/// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    // A value of nullopt removes the variable for the scope, which is different from setting it to
    // an empty text.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied into a string at once, since the pointer from getenv may no longer be valid after
        // the setenv or unsetenv below.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    // Empty when the variable was not set before, in which case the destructor unsets it again.
    std::optional<std::string> _old;
};

TEST(DataPathsTest, FollowsTheXdgFoldersAndCreatesThem) {
    TempFolder home;
    // Keeps the fallback folders inside the temporary one and out of the real home of whoever runs
    // the tests.
    ScopedEnv homeEnv("HOME", home.Path());
    struct Case {
        const char* what;
        std::optional<std::string> dataHome, configHome;
        std::string persistent, settings;
    };
    // The second case also ends one value in a slash, which must not turn up as a double slash in
    // the result.
    const std::vector<Case> cases = {
        {"unset", std::nullopt, std::nullopt, home / ".local/share/quillibar", home / ".config/quillibar"},
        {"set", home / "data", home / "config/", home / "data/quillibar", home / "config/quillibar"},
        {"relative values are ignored", "data", "config", home / ".local/share/quillibar",
         home / ".config/quillibar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        Application app{ApplicationConfig{.echoLog = false}};
        EXPECT_EQ(DataPaths::PersistentDataPath(), c.persistent);
        EXPECT_EQ(DataPaths::SettingsPath(), c.settings);
        EXPECT_TRUE(std::filesystem::is_directory(c.persistent));
        EXPECT_TRUE(std::filesystem::is_directory(c.settings));
    }
}

TEST(DataPathsTest, OverridesBelongToOneApplication) {
    TempFolder folder;
    ScopedEnv data("XDG_DATA_HOME", folder / "xdg");
    {
        Application app{ApplicationConfig{.echoLog = false}};
        DataPaths::SetPersistentDataPath(folder / "run/");
        // The slash at the end of the override is dropped.
        EXPECT_EQ(DataPaths::PersistentDataPath(), folder / "run");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "run"));
        DataPaths::SetPersistentDataPath("");
        EXPECT_EQ(DataPaths::PersistentDataPath(), folder / "xdg/quillibar");
        // Set again right before the application ends, so that an override outliving it would show
        // up in the next one.
        DataPaths::SetPersistentDataPath(folder / "run");
    }
    Application next{ApplicationConfig{.echoLog = false}};
    EXPECT_EQ(DataPaths::PersistentDataPath(), folder / "xdg/quillibar");
}

TEST(DataPathsTest, FolderThatCannotBeMadeIsLoggedOnce) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // a user whom permissions would not stop.
    storagetest::WriteRaw(folder / "file", "x");
    Application app{ApplicationConfig{.echoLog = false}};
    DataPaths::SetSettingsPath(folder / "file/settings");
    // The path is returned as set although its folder could not be made.
    EXPECT_EQ(DataPaths::SettingsPath(), folder / "file/settings");
    (void)DataPaths::SettingsPath();
    // One error in total for setting the path and asking for it twice.
    EXPECT_EQ(app.GetLog().Count(LogSeverityEnum::Error), 1u);
    EXPECT_TRUE(app.GetLog().Contains(folder / "file/settings", LogSeverityEnum::Error));
}

}  // namespace
}  // namespace platform
