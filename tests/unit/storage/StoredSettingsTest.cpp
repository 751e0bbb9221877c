#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"
#include "unit/storage/TempFolder.h"

namespace platform {
namespace {

using storagetest::ReadRaw;
using storagetest::TempFolder;
using storagetest::WriteRaw;

class StoredSettingsTest : public ::testing::Test {
protected:
    /// A new application whose settings folder is the temporary one (the previous one quits).
    Application& NewApplication() {
        app.reset();
        app = std::make_unique<Application>(ApplicationConfig{.echoLog = false});
        DataPaths::SetSettingsPath(folder.Path());
        return *app;
    }
    std::string SettingsFile() const { return folder / "settings.json"; }
    bool LogHas(const std::string& text) const {
        return app->GetLog().Contains(text, LogSeverityEnum::Error);
    }

    TempFolder folder;
    std::unique_ptr<Application> app;
};

TEST_F(StoredSettingsTest, ValuesSurviveIntoTheNextApplicationWithTheirTypes) {
    NewApplication();
    StoredSettings::SetInt("FlipControls", 1);
    StoredSettings::SetInt("Negative", -2147483647 - 1);
    StoredSettings::SetFloat("MusicVolume", 0.4f);
    StoredSettings::SetFloat("Tiny", 1.17549435e-38f);
    StoredSettings::SetFloat("Odd", NAN);
    StoredSettings::SetString("PlayerName", "Zoë \"quoted\"\n");
    StoredSettings::SetString("Changed", "text");
    StoredSettings::SetInt("Changed", 5);  // another type replaces the value
    app->Quit();
    ASSERT_TRUE(AtomicFile::Exists(SettingsFile())) << "quitting writes the settings";

    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("FlipControls"), 1);
    EXPECT_EQ(StoredSettings::GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(StoredSettings::GetFloat("MusicVolume"), 0.4f);
    EXPECT_EQ(StoredSettings::GetFloat("Tiny"), 1.17549435e-38f);
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("Odd")));
    EXPECT_EQ(StoredSettings::GetString("PlayerName"), "Zoë \"quoted\"\n");
    EXPECT_EQ(StoredSettings::GetInt("Changed"), 5);

    // Reading a key as another type, or a missing key, gives the default.
    EXPECT_EQ(StoredSettings::GetString("Changed", "none"), "none");
    EXPECT_EQ(StoredSettings::GetFloat("FlipControls", 0.5f), 0.5f);
    EXPECT_EQ(StoredSettings::GetInt("Missing", 7), 7);
    EXPECT_TRUE(StoredSettings::HasKey("Changed"));
    EXPECT_FALSE(StoredSettings::HasKey("Missing"));
    EXPECT_FALSE(app->GetLog().Count(LogSeverityEnum::Error));
}

TEST_F(StoredSettingsTest, SaveQueuesAtOnceAndDeletionsPersist) {
    NewApplication();
    StoredSettings::SetInt("A", 1);
    StoredSettings::SetInt("B", 2);
    StoredSettings::Save();
    BackgroundWriter::Current().Flush();
    EXPECT_NE(ReadRaw(SettingsFile()).find("\"A\""), std::string::npos) << "written before quitting";

    StoredSettings::DeleteKey("A");
    NewApplication();
    EXPECT_FALSE(StoredSettings::HasKey("A"));
    EXPECT_EQ(StoredSettings::GetInt("B"), 2);

    StoredSettings::DeleteAll();
    NewApplication();
    EXPECT_FALSE(StoredSettings::HasKey("B"));
}

// A component that changes a setting while the application quits, as the game's managers do.
class WritesOnQuit : public Component {
public:
    void OnApplicationQuit() override { StoredSettings::SetInt("WrittenOnQuit", 1); }
};

TEST_F(StoredSettingsTest, ChangesMadeWhileQuittingAreWritten) {
    NewApplication();
    GameObject::Create("Writer").AddComponent<WritesOnQuit>();
    app->Quit();
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("WrittenOnQuit"), 1);
}

// Changes the music volume in its per-frame step, as an options slider does.
class VolumeSlider : public Component {
public:
    void Update() override { StoredSettings::SetFloat("MusicVolume", volume += 0.25f); }
    float volume = 0;
};

TEST_F(StoredSettingsTest, AFramesChangesAreQueuedAtItsEndAndOnDiskWithoutAQuit) {
    Application& application = NewApplication();
    BackgroundWriter& writer = BackgroundWriter::Current();
    writer.SetHeld(true);
    GameObject::Create("Options").AddComponent<VolumeSlider>();
    application.RunFrame(0.02);
    application.RunFrame(0.02);
    // The frames only queued the file: nothing in them waited on the disk.
    EXPECT_TRUE(writer.IsPending(SettingsFile()));
    EXPECT_FALSE(AtomicFile::Exists(SettingsFile()));
    writer.Flush();
    // What a crash now would leave: the last frame's value, without any quit or save.
    EXPECT_NE(ReadRaw(SettingsFile()).find("\"MusicVolume\": 0.5"), std::string::npos)
        << ReadRaw(SettingsFile());

    // A change outside a frame reaches the disk when the application is paused.
    writer.SetHeld(true);
    StoredSettings::SetInt("FlipControls", 1);
    application.SetPaused(true);
    EXPECT_NE(ReadRaw(SettingsFile()).find("\"FlipControls\": 1"), std::string::npos);
}

TEST_F(StoredSettingsTest, UntouchedSettingsWriteNothing) {
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("A", 3), 3);
    app->Quit();
    EXPECT_FALSE(AtomicFile::Exists(SettingsFile()));
}

TEST_F(StoredSettingsTest, DamagedFileGivesDefaultsIsKeptAsideAndLogged) {
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut short", R"({"ints": {"A": 4)"},
        {"not an object", "[1, 2]"},
        {"section of the wrong kind", R"({"ints": 5})"},
        {"binary junk", std::string("\0\xff\xfe garbage", 11)},
    };
    for (const auto& [what, content] : damaged) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(folder.Path());
        WriteRaw(SettingsFile(), content);

        NewApplication();
        EXPECT_EQ(StoredSettings::GetInt("A", 9), 9);
        const std::vector<std::string> entries = folder.Entries();
        ASSERT_EQ(entries.size(), 1u);
        const std::string aside = folder / entries[0];
        EXPECT_EQ(entries[0].rfind("settings.json.damaged-", 0), 0u) << entries[0];
        EXPECT_EQ(ReadRaw(aside), content) << "kept unchanged";
        EXPECT_TRUE(LogHas(SettingsFile())) << "the error names the file";
        EXPECT_TRUE(LogHas(aside)) << "and where it went";

        // The next save writes a fresh file beside the kept one.
        StoredSettings::SetInt("A", 1);
        StoredSettings::Save();
        EXPECT_EQ(ReadRaw(aside), content);
        NewApplication();
        EXPECT_EQ(StoredSettings::GetInt("A"), 1);
    }
}

// One value of the wrong type costs that key only: it reads as its default, the others load,
// and the file is not set aside.
TEST_F(StoredSettingsTest, AKeyOfTheWrongTypeReadsAsItsDefaultAndKeepsTheOthers) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"int given as text", R"({"ints": {"A": "four", "B": 2}, "floats": {"V": 0.5}})"},
        {"int out of range", R"({"ints": {"A": 4294967296, "B": 2}, "floats": {"V": 0.5}})"},
        {"float given as a flag", R"({"ints": {"B": 2}, "floats": {"V": 0.5, "W": true}})"},
        {"string given as a number", R"({"ints": {"B": 2}, "floats": {"V": 0.5}, "strings": {"S": 3}})"},
    };
    for (const auto& [what, content] : files) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(folder.Path());
        WriteRaw(SettingsFile(), content);
        NewApplication();
        EXPECT_EQ(StoredSettings::GetInt("A", 9), 9);
        EXPECT_EQ(StoredSettings::GetFloat("W", 0.25f), 0.25f);
        EXPECT_EQ(StoredSettings::GetString("S", "x"), "x");
        EXPECT_EQ(StoredSettings::GetInt("B"), 2);
        EXPECT_EQ(StoredSettings::GetFloat("V"), 0.5f);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.json"}) << "nothing is set aside";
        EXPECT_TRUE(app->GetLog().Contains("reads as its default", LogSeverityEnum::Warning));
    }
}

// A file far too big to be settings is set aside once; the run after it starts clean.
TEST_F(StoredSettingsTest, AHugeFileIsSetAsideOnce) {
    WriteRaw(SettingsFile(), "{}");
    ASSERT_EQ(::truncate(SettingsFile().c_str(), static_cast<off_t>(AtomicFile::kMaxReadBytes + 1)), 0);
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("A", 9), 9);
    ASSERT_EQ(folder.Entries().size(), 1u);
    EXPECT_EQ(folder.Entries()[0].rfind("settings.json.damaged-", 0), 0u);
    StoredSettings::SetInt("A", 1);
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("A"), 1);
    EXPECT_FALSE(app->GetLog().Contains(SettingsFile(), LogSeverityEnum::Error))
        << "no complaint in the next run";
}

TEST_F(StoredSettingsTest, UnreadableFileIsNeverWrittenOver) {
    // A folder where the file should be: it cannot be read, so it must not be replaced either.
    WriteRaw(SettingsFile() + "/precious", "data");
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("A", 9), 9);
    EXPECT_TRUE(LogHas("cannot read " + SettingsFile()));
    StoredSettings::SetInt("A", 1);
    EXPECT_EQ(StoredSettings::GetInt("A"), 1) << "the run goes on with values in memory";
    StoredSettings::Save();
    EXPECT_TRUE(LogHas("not saving to " + SettingsFile()));
    app.reset();
    EXPECT_EQ(ReadRaw(SettingsFile() + "/precious"), "data");
}

TEST_F(StoredSettingsTest, FileWrittenByHandLoads) {
    WriteRaw(SettingsFile(), R"({"ints": {"FirstGameStart": 1}, "floats": {"SoundVolume": 0.5, "Whole": 2},
                                "strings": {"Name": "x"}, "comment": "unknown members are ignored"})");
    NewApplication();
    EXPECT_EQ(StoredSettings::GetInt("FirstGameStart"), 1);
    EXPECT_EQ(StoredSettings::GetFloat("SoundVolume"), 0.5f);
    EXPECT_EQ(StoredSettings::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(StoredSettings::GetString("Name"), "x");
    EXPECT_EQ(StoredSettings::FilePath(), SettingsFile());
}

}  // namespace
}  // namespace platform
