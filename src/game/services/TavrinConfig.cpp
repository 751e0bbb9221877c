/*
 * Turns the JSON asset into a configuration object and answers questions about it and about a few
 * stored settings. LoadAsset fetches the text, passes it to FromJson and wraps the result for
 * sharing; FromJson checks the document's shape, then runs each key through small typed readers.
 * Those readers share one convention: a missing key succeeds and leaves the default, a wrong type
 * fills `error` and returns false. The first fault refuses the whole asset, so callers never
 * receive a half-read configuration. The launch count, sign-in choice and consent answer live in
 * the stored settings, not in the object.
 */
#include "game/services/TavrinConfig.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads an optional string member; false (with `error` set) when it is present but not a string.
bool ReadString(const Json& object, const char* key, const std::string& where, std::string& out,
                std::string& error) {
    // A missing key leaves `out` untouched, which is how the defaults of the receiving object
    // survive.
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        error = where + "." + key + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& object, const char* key, bool& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // Nothing is converted: 0, 1 or "true" in place of a JSON boolean is refused.
    if (!it->is_boolean()) {
        error = std::string(key) + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// An optional array of objects, each read by `read` (false with `error` set to refuse).
template <typename T, typename Read>
bool ReadList(const Json& root, const char* key, std::vector<T>& out, std::string& error, Read read) {
    const auto list = root.find(key);
    if (list == root.end()) return true;
    if (!list->is_array()) {
        error = std::string(key) + ": expected an array";
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // The position goes into the error text, so a fault in the third product reads
        // "products[2].productType: expected a whole number from 0 to 2".
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error = where + ": expected an object";
            return false;
        }
        // Entries read before a faulty one stay in `out`; the caller has to discard the list when
        // this returns false, as FromJson does.
        T item;
        if (!read(entry, where, item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

bool ReadInt(const Json& object, const char* key, const std::string& where, int& out, int low, int high,
             std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // The kind is tested first, so 1.0 is refused although its value is whole. The range is
    // compared in 64 bits before narrowing to int: 3000000000 is reported as out of range instead
    // of wrapping to a negative number.
    if (!it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) {
        error = where + "." + key + ": expected a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = it->get<int>();
    return true;
}

}  // namespace

std::optional<TavrinConfig> TavrinConfig::FromJson(std::string_view text, std::string& error) {
    // With exceptions off, malformed text comes back as a discarded value, which must be tested
    // before anything else is asked of `root`.
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object at the top";
        return std::nullopt;
    }
    // Collected in a local list because the constructor takes the leaderboards; the achievements
    // and products are read straight into the finished object further down.
    std::vector<TavrinLeaderboard> leaderboards;
    if (const auto list = root.find("leaderboards"); list != root.end()) {
        if (!list->is_array()) {
            error = "leaderboards: expected an array";
            return std::nullopt;
        }
        leaderboards.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = "leaderboards[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                error = where + ": expected an object";
                return std::nullopt;
            }
            TavrinLeaderboard board;
            if (!ReadString(entry, "localIdentifier", where, board.localIdentifier, error) ||
                !ReadString(entry, "appleIdentifier", where, board.appleIdentifier, error) ||
                !ReadString(entry, "googleIdentifier", where, board.googleIdentifier, error) ||
                !ReadString(entry, "steamIdentifier", where, board.steamIdentifier, error))
                return std::nullopt;
            // ReadString accepts a missing key, so the requirement has to be enforced separately
            // here.
            if (board.localIdentifier.empty()) {
                error = where + ".localIdentifier: required and not empty";
                return std::nullopt;
            }
            leaderboards.push_back(std::move(board));
        }
    }
    TavrinConfig config(std::move(leaderboards));
    // The chain stops at the first reader that fails, so `error` describes that fault and no later
    // reader can overwrite it.
    const bool read =
        ReadList(root, "achievements", config._achievements, error,
                 [&](const Json& entry, const std::string& where, TavrinAchievement& a) {
                     // Without an "achievementType" key this stays 0. The bounds passed to ReadInt
                     // are checked before the cast to the enum, so widen them together with the
                     // enum.
                     int type = 0;
                     if (!ReadString(entry, "localIdentifier", where, a.localIdentifier, error) ||
                         !ReadInt(entry, "achievementType", where, type, 0, 1, error) ||
                         !ReadString(entry, "appleIdentifier", where, a.appleIdentifier, error) ||
                         !ReadString(entry, "googleIdentifier", where, a.googleIdentifier, error) ||
                         !ReadString(entry, "steamIdentifier", where, a.steamIdentifier, error))
                         return false;
                     a.achievementType = static_cast<TavrinAchievement::AchievementType>(type);
                     if (a.localIdentifier.empty())
                         error = where + ".localIdentifier: required and not empty";
                     return !a.localIdentifier.empty();
                 }) &&
        ReadList(root, "products", config._products, error,
                 [&](const Json& entry, const std::string& where, TavrinProduct& p) {
                     // The type is cast in the last operand, reached only when all the reads
                     // before it succeeded; its comma expression yields true, so the assignment
                     // cannot turn into a refusal.
                     int type = 0;
                     return ReadString(entry, "localIdentifier", where, p.localIdentifier, error) &&
                            ReadInt(entry, "productType", where, type, 0, 2, error) &&
                            ReadInt(entry, "productQuantity", where, p.productQuantity, 0, 1 << 30, error) &&
                            ReadString(entry, "appleIdentifier", where, p.appleIdentifier, error) &&
                            ReadString(entry, "googleIdentifer", where, p.googleIdentifer, error) &&
                            (p.productType = static_cast<TavrinProduct::ProductType>(type), true);
                 }) &&
        ReadBool(root, "usesTavrinGDPR", config._usesTavrinGDPR, error) &&
        ReadBool(root, "autoInitializeTavrinGDPR", config._autoInitializeTavrinGDPR, error) &&
        ReadBool(root, "denyGDPROnRegion", config._denyGDPROnRegion, error) &&
        ReadBool(root, "usesTavrinStore", config._usesTavrinStore, error) &&
        ReadBool(root, "autoInitializeTavrinStore", config._autoInitializeTavrinStore, error) &&
        ReadBool(root, "countEditorLaunches", config._countEditorLaunches, error) &&
        ReadString(root, "gdprHost", "", config._gdprHost, error) &&
        ReadString(root, "privacyPolicyUrl", "", config._privacyPolicyUrl, error) &&
        ReadString(root, "socialHelpUrl", "", config._socialHelpUrl, error);
    if (!read) return std::nullopt;
    return config;
}

const TavrinAchievement* TavrinConfig::FindAchievement(std::string_view localIdentifier) const {
    // Scans in authored order, so the first of two equal identifiers wins. The pointer refers into
    // the list and must not be kept across SetAchievements, which replaces it.
    for (const TavrinAchievement& achievement : _achievements)
        if (achievement.localIdentifier == localIdentifier) return &achievement;
    return nullptr;
}

int TavrinConfig::NumberOfLaunches() { return platform::StoredSettings::GetInt(m_NumberOfLaunchesKey, 0); }

void TavrinConfig::SetNumberOfLaunches(int value) {
    platform::StoredSettings::SetInt(m_NumberOfLaunchesKey, value);
    platform::StoredSettings::Save();
}

bool TavrinConfig::ShouldAutoSignIn() {
    // With nothing stored the default 0 makes this true, so automatic sign-in is on until
    // SetShouldAutoSignIn(false) stores a 1.
    return platform::StoredSettings::GetInt(m_ShouldAutoSignInKey, 0) == 0;
}

void TavrinConfig::SetShouldAutoSignIn(bool value) {
    platform::StoredSettings::SetInt(m_ShouldAutoSignInKey, value ? 0 : 1);
    platform::StoredSettings::Save();
}

bool TavrinConfig::GDPRResponded() const {
    // Tests that the key exists, not its value: a stored refusal counts as a response too.
    return !_usesTavrinGDPR || platform::StoredSettings::HasKey(m_GDPRConsentKey);
}

bool TavrinConfig::IsTrackingAllowed() const {
    // While consent is in use, only a stored 1 allows tracking; an unanswered question or any
    // other value denies it.
    return !_usesTavrinGDPR ||
           (GDPRResponded() && platform::StoredSettings::GetInt(m_GDPRConsentKey, 0) == 1);
}

std::shared_ptr<TavrinConfig> TavrinConfig::LoadAsset() {
    // A missing asset is not logged here: Instance warns about it.
    if (!platform::Resources::Exists(kResourcePath)) return nullptr;
    const std::optional<std::string> text = platform::Resources::LoadText(kResourcePath);
    if (!text) return nullptr;
    std::string error;
    std::optional<TavrinConfig> config = FromJson(*text, error);
    if (!config) {
        platform::Log::Error(std::string("[TavrinConfig] Refusing the configuration ") + kResourcePath +
                             ": " + error);
        return nullptr;
    }
    // Runs only after the asset was accepted, so a refused one leaves the count alone. Each
    // further successful call counts again: a stored 4 becomes 5, then 6.
    if (config->_countEditorLaunches) SetNumberOfLaunches(NumberOfLaunches() + 1);
    return std::make_shared<TavrinConfig>(std::move(*config));
}

// The result points into this configuration's own list, so it must not outlive the object.
const TavrinLeaderboard* TavrinConfig::FindLeaderboard(std::string_view localIdentifier) const {
    for (const TavrinLeaderboard& board : _leaderboards)
        if (board.localIdentifier == localIdentifier) return &board;
    return nullptr;
}

}  // namespace game
