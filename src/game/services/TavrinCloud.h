#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/device/games/GamesService.h"

namespace game {

using CloudBytes = std::optional<std::vector<uint8_t>>;

/// A back end of the cloud facade: named byte slots.
class TavrinCloudImplementation {
public:
    virtual ~TavrinCloudImplementation() = default;
    virtual void SaveGameData(const std::string& filename, const std::vector<uint8_t>& bytes,
                              std::function<void(bool)> callback) = 0;
    /// The slot's bytes, or none on failure.
    virtual void LoadGameData(const std::string& filename, std::function<void(CloudBytes)> callback) = 0;
    virtual void DeleteGameData(const std::string& filename, std::function<void(bool)> callback) = 0;
    virtual void FetchAllSaveNames(std::function<void(std::vector<std::string>)> callback) = 0;
};

/// Slots on the device games service's saved games.
class TavrinCloudGoogleImplementation : public TavrinCloudImplementation {
public:
    explicit TavrinCloudGoogleImplementation(platform::ConflictStrategyEnum strategy)
        : _conflictResolutionStrategy(strategy) {}
    void SaveGameData(const std::string& filename, const std::vector<uint8_t>& bytes,
                      std::function<void(bool)> callback) override;
    void LoadGameData(const std::string& filename, std::function<void(CloudBytes)> callback) override;
    void DeleteGameData(const std::string& filename, std::function<void(bool)> callback) override;
    void FetchAllSaveNames(std::function<void(std::vector<std::string>)> callback) override;

private:
    const platform::ConflictStrategyEnum _conflictResolutionStrategy;
};

/// Slots as files "<slot>.dat" in the folder "cloud" of the persistent data folder (never the
/// progress file itself), bytes kept exactly; names must be valid slot names. Writes go through
/// the background writer. The game does not use it.
class TavrinCloudLocalImplementation : public TavrinCloudImplementation {
public:
    static constexpr const char* kFolderName = "cloud";
    static constexpr const char* kPlayTimeKey = "TavrinCloud_LocalPlayTime";

    TavrinCloudLocalImplementation();
    void SaveGameData(const std::string& filename, const std::vector<uint8_t>& bytes,
                      std::function<void(bool)> callback) override;
    void LoadGameData(const std::string& filename, std::function<void(CloudBytes)> callback) override;
    void DeleteGameData(const std::string& filename, std::function<void(bool)> callback) override;
    void FetchAllSaveNames(std::function<void(std::vector<std::string>)> callback) override;

    static std::string SlotPath(const std::string& filename);
};

/// The service framework's facade for named byte slots in the cloud. One operation at a time
/// (a call that finds it busy fails at once); each makes sure of the sign-in first through
/// `TavrinSocial::GuardedRun`. State per application; main thread only.
namespace TavrinCloud {

platform::Event<>& GameDataSaveStart();
platform::Event<>& GameDataLoadStart();
platform::Event<>& GameDataDeleteStart();
platform::Event<bool>& GameDataSaveFinish();
platform::Event<bool>& GameDataLoadFinish();
platform::Event<bool>& GameDataDeleteFinish();

/// Stores the first implementation given; later ones are ignored.
void Initialize(std::shared_ptr<TavrinCloudImplementation> implementation);
bool IsBusy();
float TotalPlayTime();
void SetTotalPlayTime(float seconds);

/// Empty bytes fail (false, no events).
void SaveData(const std::string& filename, std::vector<uint8_t> bytes, std::function<void(bool)> callback);
/// The text form: UTF-8 bytes.
void SaveData(const std::string& filename, const std::string& text, std::function<void(bool)> callback);
void LoadGameDataAsBytes(const std::string& filename, std::function<void(CloudBytes)> callback);
void GetGameDataFilenames(std::function<void(std::vector<std::string>)> callback);
void DeleteGameData(const std::string& filename, std::function<void(bool)> callback);

/// "0B", "512.00B", "1.50KB", "1.00MB".
std::string GetFileSizeString(float length);

}  // namespace TavrinCloud

}  // namespace game
