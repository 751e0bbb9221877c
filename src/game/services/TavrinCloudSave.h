#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Numbered text slots on the cloud facade: slot n is "CloudSave_n", holding "<time>**<text>"
/// (the time in seconds since 1 January 2015 on the device's clock). Keeps the slots this object
/// loaded or saved. Slots of other names (the game's own "GameDynamicData"), and payloads without
/// "**", are skipped when loading. Answers that arrive after the object is gone are dropped.
class TavrinCloudSave {
public:
    struct CloudSaveFile {
        int saveID = 0;
        int64_t updatedTime = 0;
        std::string data;
    };

    TavrinCloudSave();
    TavrinCloudSave(const TavrinCloudSave&) = delete;
    TavrinCloudSave& operator=(const TavrinCloudSave&) = delete;

    void Save(int saveID, const std::string& data);
    void Delete(int saveID);
    /// Deletes every cached slot, one after the other.
    void DeleteAll();
    /// Loads every "CloudSave_n" slot of the cloud, one after the other, then calls `onFinish`.
    void CacheCloudSaveFiles(std::function<void()> onFinish);
    std::vector<CloudSaveFile> GetCloudSaveFiles() const;

    static std::string SlotName(int saveID) { return "CloudSave_" + std::to_string(saveID); }
    /// The slot number of "CloudSave_n" (digits only, within an int); none for any other name.
    static std::optional<int> SlotNumber(const std::string& name);
    /// (time, text) split at the first "**"; none without one or with a time that is no number.
    static std::optional<std::pair<int64_t, std::string>> SplitPayload(const std::vector<uint8_t>& bytes);
    /// Seconds from 1 January 2015 to `now` (seconds since the epoch), both read on the local
    /// clock as written on it, so a change of time zone or summer time never makes it jump.
    static int64_t GetUpdatedTime(int64_t now);

private:
    using Files = std::map<int, CloudSaveFile>;
    void DeleteNext(std::shared_ptr<std::vector<int>> queue);
    void LoadNext(std::shared_ptr<std::vector<std::string>> names, std::size_t index,
                  std::function<void()> onFinish);

    std::shared_ptr<Files> _cloudSaveFiles;
};

}  // namespace game
