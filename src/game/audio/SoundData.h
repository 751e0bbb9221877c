#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace game {

using ClipPtr = std::shared_ptr<platform::AudioClip>;

/// The clips a data asset names by field: a JSON object of recipe paths ("Sounds/Game/Coin0") or
/// lists of them, read once per application (the clips are shared). Missing fields, unreadable
/// recipes and a missing asset each log one line and read as no clip.
class SoundData {
public:
    /// Null (logged) when the asset is missing or no JSON object.
    static std::shared_ptr<const SoundData> Load(std::string_view path);

    ClipPtr Clip(std::string_view field) const;
    std::vector<ClipPtr> Clips(std::string_view field) const;
    float Number(std::string_view field, float fallback) const;

private:
    std::string _path;
    nlohmann::json _json;
};

}  // namespace game
