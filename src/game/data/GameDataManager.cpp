/*
 * Owns the level catalogue and the player's progress, and keeps the progress in step with a local
 * file and a cloud copy. The first access loads both and starts the sign-in; success starts the
 * cloud, whose copy is merged into the progress, saved again and reported to the leaderboards.
 * Setters change memory only, and Save writes the file and then the cloud. Two marks guard the
 * data: one keeps an unreadable file from being overwritten, the other keeps a cloud copy from
 * undoing a reset.
 */
#include "game/data/GameDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/data/CloudProgressMerge.h"
#include "game/data/LevelDynamicDataMerge.h"
#include "game/data/SerializationHelpers.h"
#include "game/services/TavrinCloud.h"
#include "game/services/TavrinSocial.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

constexpr const char* kTag = "[GameDataManager] ";

void Info(std::string_view message) { platform::Log::Info(kTag + std::string(message)); }

// The shortest text that reads back as the same float ("12.3456").
std::string FloatText(float value) {
    // Ample for the shortest form of any float, so the error code needs no check. std::to_chars
    // writes no terminator, hence the string is built from the end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void GameDataManager::Awake() { EnsureLoaded(); }

void GameDataManager::EnsureLoaded() {
    if (_loaded) return;
    // Set before the work starts: if the sign-in and the cloud answer at once, ApplyCloudData
    // calls EnsureLoaded again, and an unset flag would make it load a second time.
    _loaded = true;
    _gameStaticData = game::GameStaticData::Load(kGameStaticDataFileName);
    LoadGameDynamicData();
    // Must come last, since a cloud answer merges into the progress and reads the catalogue, both
    // of which have to be loaded by then.
    InitTavrinSocial([this] { InitTavrinCloud(); }, [] {});
}

void GameDataManager::LoadGameDynamicData() {
    Info("LoadGameDynamicData reading data from file");
    const std::string path = GameDynamicDataPath();
    // There are three outcomes: data was read, a file exists but gave no data, or there is no
    // file. Only the second is logged as a warning and has its file set aside; the last simply
    // starts with empty progress.
    SerializationHelpers::FileReadResult read = SerializationHelpers::ReadFile(path);
    if (read.data) {
        _gameDynamicData = std::move(*read.data);
        return;
    }
    _gameDynamicData = game::GameDynamicData();
    if (read.fileExists) {
        platform::Log::Warning(kTag + std::string("LoadGameDynamicData could not read ") + path + ": " +
                               read.error + "; starting with empty progress");
        KeepUnreadableFile(path);
    }
}

// Returns whether the path is free to be written. The flag records a failed move, so that Save
// calls this again before it writes.
bool GameDataManager::KeepUnreadableFile(const std::string& path) {
    std::string error;
    if (const std::optional<std::string> keptAs =
            platform::AtomicFile::MoveAside(path, kUnreadableFileReason, &error)) {
        platform::Log::Warning(
            kTag + std::string("LoadGameDynamicData kept the unreadable progress file as ") + *keptAs);
        _unreadableFileInPlace = false;
        return true;
    }
    platform::Log::Error(kTag +
                         std::string("LoadGameDynamicData could not move the unreadable progress file ") +
                         path + " aside (" + error + "); it is left in place and not overwritten");
    _unreadableFileInPlace = true;
    return false;
}

void GameDataManager::InitTavrinSocial(const std::function<void()>& onSuccess,
                                       const std::function<void()>& onFailure) {
    Info("Init tavrin social");
    TavrinSocial::SetShouldAutoSignIn(false);
    TavrinSocial::Initialize(std::make_shared<TavrinSocialGoogleImplementation>(false));
    // Copies the callback, because authentication may finish after this function has returned and
    // its reference parameters are gone.
    auto succeeded = [onSuccess] {
        Info("Successfully authenticated user. TavrinSocial is ready.");
        if (onSuccess) onSuccess();
    };
    const bool alreadySignedIn = TavrinSocial::Authenticate(succeeded, [onFailure] {
        platform::Log::Warning(kTag + std::string("Could not authenticate user. TavrinSocial is not ready."));
        if (onFailure) onFailure();
    });
    // Signed in already: that is a success too, or the cloud would never start.
    if (alreadySignedIn) succeeded();
}

void GameDataManager::InitTavrinCloud() {
    Info("Init tavrin cloud");
    TavrinCloud::Initialize(std::make_shared<TavrinCloudGoogleImplementation>(
        platform::ConflictStrategyEnum::UseMostRecentlySaved));
    // Has to be set before LoadCloudData, which gives up while the cloud is not ready. The flag
    // belongs to the application, not to this manager.
    platform::Application::Current().Statics<CloudState>().isTavrinCloudReady = true;
    LoadCloudData();
}

void GameDataManager::LoadCloudData() {
    if (!IsTavrinCloudReady()) {
        Info("Tavrin cloud not ready not loading cloud data");
        return;
    }
    Info("Getting game dat filenames so that saves are cached");
    // The callbacks hold this reference instead of a plain `this`, as the manager may be gone when
    // an answer arrives; Get then gives null and the answer is dropped.
    platform::Ref<GameDataManager> self(this);
    // The names themselves are not used. The load is requested from inside this callback so that
    // it starts only after the listing is done.
    TavrinCloud::GetGameDataFilenames([self](std::vector<std::string>) {
        if (!self.Get()) return;
        Info("Loading game data");
        TavrinCloud::LoadGameDataAsBytes(kGameDynamicDataKey, [self](CloudBytes payload) {
            if (GameDataManager* manager = self.Get(); manager && payload) manager->ApplyCloudData(*payload);
        });
    });
}

void GameDataManager::ApplyCloudData(std::span<const uint8_t> payload) {
    // Without this, a first load happening later would replace the merged progress with the
    // file's.
    EnsureLoaded();
    if (payload.empty()) return;
    Info(std::string("Cloud save was successfully loaded: ") + kGameDynamicDataKey + "\n" + kTag +
         "Data: " + std::to_string(payload.size()) + " bytes");
    if (platform::StoredSettings::GetInt(kCloudResetMarkKey, 0) == 1) {
        // Progress was reset here after the cloud copy was made: it must not come back.
        Info(
            "ignoring the cloud copy: the progress was reset on this device and the cloud has not seen it "
            "yet");
        // Sends the progress as it is since the reset to the cloud. Once that save succeeds its
        // callback deletes the mark; until then each cloud copy that arrives is ignored here.
        Save();
        return;
    }
    // A copy that cannot be parsed leaves the local progress untouched and triggers no save.
    std::optional<game::GameDynamicData> cloud = SerializationHelpers::DeserializeData(payload);
    if (!cloud) {
        Info("HandleICloudSyncManagerDidReceiveNewDataEvent failed to parse cloud data");
        return;
    }
    Info("HandleICloudSyncManagerDidReceiveNewDataEvent cloud data parsed saving new data as local");
    // Merged level by level: a better local record (a level finished while the copy was on its
    // way, or progress from this device that the cloud has not seen) is kept.
    MergeCloudProgress(_gameDynamicData, *cloud);
    platform::StoredSettings::SetInt(kFirstStartKey, 1);
    // Writes the merged result to the file and also back to the cloud, so the cloud gains whatever
    // only this device had.
    Save();
    ReportBestTimesToLeaderboards();
}

// Goes through the whole catalogue and passes on each finished level that has a best time and is
// no tutorial. It sends the times again at each call, without remembering what was sent before.
void GameDataManager::ReportBestTimesToLeaderboards() {
    const auto& worlds = _gameStaticData.Worlds();
    for (int worldNum = 0; worldNum < static_cast<int>(worlds.size()); ++worldNum) {
        const auto& levels = worlds[worldNum].Levels();
        for (int levelNum = 0; levelNum < static_cast<int>(levels.size()); ++levelNum) {
            const game::LevelStaticData& level = levels[levelNum];
            if (level.IsTutorial()) {
                platform::Log::Info("[Test] Ignoring " + level.Name() + " it's a tutorial");
                continue;
            }
            const std::shared_ptr<const LevelDynamicData> record =
                LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
            if (!record->IsFinished()) {
                platform::Log::Info("[Test] Ignoring " + level.Name() + " it's unfinished");
                continue;
            }
            if (!record->HasBestTime()) {
                platform::Log::Info("[Test] Ignoring " + level.Name() + " it has no best time");
                continue;
            }
            platform::Log::Info("[Test] Updating leaderboard score for " + level.Name() + " time is " +
                                FloatText(record->Time()));
            const std::string leaderboardId = level.LeaderboardID();
            // Without a reporter the walk only logs.
            if (_scoreReporter) _scoreReporter(leaderboardId, LeaderboardScoreForTime(record->Time()));
        }
    }
}

void GameDataManager::OnApplicationPause(bool paused) {
    // Saves when the pause begins; resuming changes nothing that needs writing.
    if (paused) Save();
}

void GameDataManager::OnApplicationQuit() { Save(); }

// Loads on first use, so other components may ask before this one's Awake has run.
const game::GameStaticData& GameDataManager::GameStaticData() {
    EnsureLoaded();
    return _gameStaticData;
}

int GameDataManager::NumberOfWorlds() { return static_cast<int>(GameStaticData().Worlds().size()); }

const game::WorldStaticData& GameDataManager::WorldStaticData(int worldNum) {
    // The index is not checked here: worldNum must lie between 0 and NumberOfWorlds() - 1. The
    // same holds for levelNum within its world in LevelStaticData.
    return GameStaticData().Worlds()[static_cast<std::size_t>(worldNum)];
}

const game::LevelStaticData& GameDataManager::LevelStaticData(int worldNum, int levelNum) {
    return WorldStaticData(worldNum).Levels()[static_cast<std::size_t>(levelNum)];
}

void GameDataManager::ReplaceGameStaticData(game::GameStaticData catalogue) {
    // Loading first matters: otherwise the next access would load the catalogue from its file and
    // discard the replacement.
    EnsureLoaded();
    _gameStaticData = std::move(catalogue);
}

// Hands out the live progress for changing. Changes reach the file and the cloud only with the
// next Save.
game::GameDynamicData& GameDataManager::GameDynamicData() {
    EnsureLoaded();
    return _gameDynamicData;
}

std::shared_ptr<const LevelDynamicData> GameDataManager::LevelDynamicDataForCurrentPlayer(int worldNum,
                                                                                          int levelNum) {
    return WorldDynamicDataForCurrenctPlayer(worldNum).LevelData(levelNum);
}

std::shared_ptr<const LevelDynamicData> GameDataManager::PresentedLevelDynamicDataForCurrentPlayer(
    int worldNum, int levelNum) {
    return WorldDynamicDataForCurrenctPlayer(worldNum).PresentedLevelData(levelNum);
}

// The level getters and setters for the current player all pass through here, and so through
// EnsureLoaded.
WorldDynamicData& GameDataManager::WorldDynamicDataForCurrenctPlayer(int worldNum) {
    return GameDynamicData().CurrentPlayerData().WorldData(worldNum);
}

void GameDataManager::SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum,
                                                          std::shared_ptr<const LevelDynamicData> data) {
    WorldDynamicDataForCurrenctPlayer(worldNum).SetLevelData(levelNum, std::move(data));
}

void GameDataManager::SetPresentedLevelDynamicDataForCurrentPlayer(
    int worldNum, int levelNum, std::shared_ptr<const LevelDynamicData> data) {
    WorldDynamicDataForCurrenctPlayer(worldNum).SetPresentedLevelData(levelNum, std::move(data));
}

void GameDataManager::SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum) {
    GameDynamicData().CurrentPlayerData().SetLastPlayedLevel(worldNum, levelNum);
}

int GameDataManager::LastPlayedLevelNumForCurrentPlayer() {
    return GameDynamicData().CurrentPlayerData().LastPlayedLevelNum();
}

int GameDataManager::LastPlayedWorldNumForCurrentPlayer() {
    return GameDynamicData().CurrentPlayerData().LastPlayedWorldNum();
}

std::shared_ptr<const LevelDynamicData> GameDataManager::MergeLevelDynamicData(
    const LevelDynamicData& first, const LevelDynamicData& second) {
    // The qualifier is needed: inside the class the plain name finds this member first, and the
    // call would recurse.
    return game::MergeLevelDynamicData(first, second);
}

// Turns seconds into whole milliseconds: 12.3456 becomes 12346, and 0.0625, exactly 62.5 ms,
// becomes 62.
int GameDataManager::LeaderboardScoreForTime(float seconds) {
    const float milliseconds = seconds * 1000.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(milliseconds));
    // The negated comparison catches NaN as well as values that are too small. Both limits are
    // tested before the cast because converting a value outside int's range is undefined.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (rounded > static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

// Writes the file first and then the cloud. The two are independent: a file that may not be
// overwritten does not stop the cloud save, and a cloud that is not ready does not stop the file.
void GameDataManager::Save() {
    EnsureLoaded();
    Info("SaveGameDynamicData saving game data");
    Info("SaveGameDynamicData writing data to file");
    const std::string path = GameDynamicDataPath();
    // An unreadable file that could not be moved aside is never overwritten; try once more.
    if (!_unreadableFileInPlace || KeepUnreadableFile(path))
        SerializationHelpers::SerializeObjectToFileInBackground(path, _gameDynamicData);
    if (!IsTavrinCloudReady()) {
        Info("Tavrin cloud not ready not saving cloud data");
        return;
    }
    Info("SaveGameDynamicData serializing data for cloud saving");
    // Serialized now, so the cloud receives the progress as it stands at this call, whatever
    // changes before the upload ends.
    std::optional<std::vector<uint8_t>> bytes = SerializationHelpers::SerializeObject(_gameDynamicData);
    if (!bytes || bytes->empty()) {
        Info("SaveGameDynamicData failed to serialize data, not saving to cloud");
        return;
    }
    Info("SaveGameDynamicData serialized data, now saving to cloud");
    // Taken before the bytes are moved into the call below, for the message in the callback.
    const std::size_t size = bytes->size();
    TavrinCloud::SaveData(kGameDynamicDataKey, std::move(*bytes), [size](bool ok) {
        // A failed upload keeps the reset mark, so an older cloud copy is still refused.
        if (!ok) {
            platform::Log::Warning(kTag + std::string("Cloud save could not be saved: ") +
                                   kGameDynamicDataKey);
            return;
        }
        // This save was made after any reset: the cloud copy may be read again.
        platform::StoredSettings::DeleteKey(kCloudResetMarkKey);
        Info(std::string("Cloud save was successfully saved: ") + kGameDynamicDataKey + "\n" + kTag +
             "Data: " + std::to_string(size) + " bytes");
    });
}

// Clears the file and the progress in memory but does not contact the cloud itself. The next Save
// uploads the new state.
void GameDataManager::ResetProgress() {
    EnsureLoaded();
    Info("ResetProgress resetting local data");
    // Queued behind any save still pending, so the file does not come back; a failure is
    // reported by the writer.
    platform::BackgroundWriter::Current().Remove(GameDynamicDataPath());
    // A deliberate reset may drop an unreadable file too.
    _unreadableFileInPlace = false;
    _gameDynamicData = game::GameDynamicData();
    // Makes ApplyCloudData ignore the cloud's copy until an upload from this device succeeds;
    // otherwise merging it would bring the old progress back.
    platform::StoredSettings::SetInt(kCloudResetMarkKey, 1);
}

bool GameDataManager::IsTavrinCloudReady() {
    return platform::Application::Current().Statics<CloudState>().isTavrinCloudReady;
}

std::string GameDataManager::GameDynamicDataPath() {
    return platform::DataPaths::PersistentDataPath() + "/" + kGameDynamicDataFileName;
}

}  // namespace game
