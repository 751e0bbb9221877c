#include "game/services/TavrinConfig.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads an optional string member; false (with `error` set) when it is present but not a string.
bool ReadString(const Json& object, const char* key, const std::string& where, std::string& out,
                std::string& error) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        error = where + "." + key + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<TavrinConfig> TavrinConfig::FromJson(std::string_view text, std::string& error) {
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object at the top";
        return std::nullopt;
    }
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
            if (board.localIdentifier.empty()) {
                error = where + ".localIdentifier: required and not empty";
                return std::nullopt;
            }
            leaderboards.push_back(std::move(board));
        }
    }
    return TavrinConfig(std::move(leaderboards));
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
    return std::make_shared<TavrinConfig>(std::move(*config));
}

const TavrinLeaderboard* TavrinConfig::FindLeaderboard(std::string_view localIdentifier) const {
    for (const TavrinLeaderboard& board : _leaderboards)
        if (board.localIdentifier == localIdentifier) return &board;
    return nullptr;
}

}  // namespace game
