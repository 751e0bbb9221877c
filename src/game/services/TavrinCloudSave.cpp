/*
 * Keeps numbered text saves in cloud slots, with an in-memory cache of those known to exist. Each
 * slot holds a time, the mark "**" and the text. CacheCloudSaveFiles lists the slots and loads
 * them one after another into the cache; Save and the deletions change the cache only once the
 * cloud call has succeeded. Delete and DeleteAll work from the cache, so a slot that was neither
 * loaded nor saved through this object is not deleted. Callbacks hold the cache weakly, so they
 * can outlast the object.
 */
#include "game/services/TavrinCloudSave.h"

#include <charconv>
#include <ctime>

#include "game/services/TavrinCloud.h"
#include "platform/core/Log.h"

namespace game {

TavrinCloudSave::TavrinCloudSave() : _cloudSaveFiles(std::make_shared<Files>()) {}

// Takes the digits between the first underscore and the next one or the end: "CloudSave_7" and
// "CloudSave_7_old" both give 7. "CloudSave_", "CloudSave_-1" and a number too large for int give
// none.
std::optional<int> TavrinCloudSave::SlotNumber(const std::string& name) {
    const std::size_t first = name.find('_');
    if (first == std::string::npos || name.compare(0, first, "CloudSave") != 0) return std::nullopt;
    const std::size_t end = std::min(name.find('_', first + 1), name.size());
    const std::string digits = name.substr(first + 1, end - first - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int number = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::optional<std::pair<int64_t, std::string>> TavrinCloudSave::SplitPayload(
    const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    // The first mark splits, so the text may contain the mark itself: "12**a**b" gives 12 and
    // "a**b".
    const std::size_t mark = text.find("**");
    if (mark == std::string::npos) return std::nullopt;
    int64_t time = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + mark, time);
    // The number must fill everything before the mark; "12 **a" and "**a" are refused.
    if (error != std::errc() || ptr != text.data() + mark) return std::nullopt;
    return std::make_pair(time, text.substr(mark + 2));
}

// Gives seconds since the start of 2015 on the local clock. For now = 1420070400 in a zone two
// hours ahead of universal time, the local time is 02:00 and the result 7200, so the same instant
// gives different values in different zones.
int64_t TavrinCloudSave::GetUpdatedTime(int64_t now) {
    const std::time_t at = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&at, &local);
    // The local wall-clock time read as if it were universal time.
    const int64_t wall = static_cast<int64_t>(timegm(&local));
    constexpr int64_t k2015 = 1420070400;  // 2015-01-01 00:00
    return wall - k2015;
}

void TavrinCloudSave::Save(int saveID, const std::string& data) {
    if (data.empty()) {
        platform::Log::Warning("[CloudSave] Could not save cloud save. No data was provided.");
        return;
    }
    const std::string name = SlotName(saveID);
    const int64_t time = GetUpdatedTime(static_cast<int64_t>(std::time(nullptr)));
    std::weak_ptr<Files> files = _cloudSaveFiles;
    TavrinCloud::SaveData(
        name, std::to_string(time) + "**" + data, [files, saveID, time, name, data](bool ok) {
            if (!ok) {
                platform::Log::Warning("[CloudSave] Cloud save could not be saved: " + name);
                return;
            }
            // If the object is gone by now, the slot is still saved and only the cache entry is
            // left out.
            if (auto cache = files.lock()) (*cache)[saveID] = {saveID, time, data};
            platform::Log::Info("[CloudSave] Cloud save was successfully saved: " + name +
                                "\n[CloudSave] Data:" + data);
        });
}

void TavrinCloudSave::Delete(int saveID) {
    if (!_cloudSaveFiles->contains(saveID)) {
        platform::Log::Warning("[CloudSave] Could not delete cloud save. Cloud save does not exist.");
        return;
    }
    const std::string name = SlotName(saveID);
    std::weak_ptr<Files> files = _cloudSaveFiles;
    TavrinCloud::DeleteGameData(name, [files, saveID, name](bool ok) {
        if (!ok) {
            platform::Log::Warning("[CloudSave] Could not delete cloud save. TavrinCloud error.");
            return;
        }
        if (auto cache = files.lock()) cache->erase(saveID);
        platform::Log::Info("[CloudSave] Cloud save deleted: " + name);
    });
}

void TavrinCloudSave::DeleteAll() {
    auto queue = std::make_shared<std::vector<int>>();
    // The identifiers are copied first because each successful deletion erases from the map.
    for (const auto& [id, file] : *_cloudSaveFiles) queue->push_back(id);
    DeleteNext(queue);
}

// Deletes the front entry and calls itself from the callback, since the facade refuses a second
// operation while one runs. A failed entry stays in the cache and the rest go on.
void TavrinCloudSave::DeleteNext(std::shared_ptr<std::vector<int>> queue) {
    if (queue->empty()) return;
    const int saveID = queue->front();
    queue->erase(queue->begin());
    const std::string name = SlotName(saveID);
    std::weak_ptr<Files> files = _cloudSaveFiles;
    TavrinCloud::DeleteGameData(name, [this, files, queue, saveID, name](bool ok) {
        auto cache = files.lock();
        // Tested before `this` is used: the callback keeps only a weak pointer, so a live cache
        // stands for a live object.
        if (!cache) return;  // the object is gone
        if (ok) {
            cache->erase(saveID);
            platform::Log::Info("[CloudSave] Cloud save deleted: " + name);
        } else {
            platform::Log::Warning("[CloudSave] Could not delete cloud save. TavrinCloud error.");
        }
        DeleteNext(queue);
    });
}

// Nothing is cleared first: loaded saves replace entries of the same number and others stay.
// onFinish also runs when the listing fails, as that gives an empty list, but not once the object
// is gone.
void TavrinCloudSave::CacheCloudSaveFiles(std::function<void()> onFinish) {
    std::weak_ptr<Files> files = _cloudSaveFiles;
    TavrinCloud::GetGameDataFilenames([this, files, onFinish](std::vector<std::string> names) {
        if (!files.lock()) return;
        LoadNext(std::make_shared<std::vector<std::string>>(std::move(names)), 0, onFinish);
    });
}

// Loads the next matching name from `index` on and continues from the callback, one load at a
// time. A slot that fails, is empty or can't be split is passed over, so one bad slot doesn't stop
// the rest.
void TavrinCloudSave::LoadNext(std::shared_ptr<std::vector<std::string>> names, std::size_t index,
                               std::function<void()> onFinish) {
    while (index < names->size() && !SlotNumber((*names)[index])) ++index;  // not one of ours
    if (index >= names->size()) {
        if (onFinish) onFinish();
        return;
    }
    const std::string name = (*names)[index];
    std::weak_ptr<Files> files = _cloudSaveFiles;
    TavrinCloud::LoadGameDataAsBytes(name, [this, files, names, index, name, onFinish](CloudBytes bytes) {
        auto cache = files.lock();
        if (!cache) return;
        if (bytes && !bytes->empty()) {
            if (auto payload = SplitPayload(*bytes)) {
                // Dereferenced without a test because the loop above stops only at names that have
                // a number.
                const int saveID = *SlotNumber(name);
                (*cache)[saveID] = {saveID, payload->first, payload->second};
                platform::Log::Info("[CloudSave] Cloud save was successfully loaded: " + name +
                                    "\n[CloudSave] Data:" + payload->second);
            } else {
                platform::Log::Warning("[CloudSave] " + name + " holds no cloud save: skipped (" +
                                       std::to_string(bytes->size()) + " bytes)");
            }
        }
        LoadNext(names, index + 1, onFinish);
    });
}

std::vector<TavrinCloudSave::CloudSaveFile> TavrinCloudSave::GetCloudSaveFiles() const {
    std::vector<CloudSaveFile> files;
    for (const auto& [id, file] : *_cloudSaveFiles) files.push_back(file);
    return files;
}

}  // namespace game
