/*
 * Load turns a JSON asset into a constant object that callers share, and keeps it in the
 * application's statics. The other methods look up one field each and answer a missing or mistyped
 * one with null, an empty list or the caller's fallback.
 */
#include "game/audio/SoundData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio/synth/SynthClips.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace game {

namespace {

struct SoundDataCache {
    // The transparent comparison lets Load search by string view without building a string.
    std::map<std::string, std::shared_ptr<const SoundData>, std::less<>> assets;
};

}  // namespace

std::shared_ptr<const SoundData> SoundData::Load(std::string_view path) {
    auto& cache = platform::Application::Current().Statics<SoundDataCache>();
    if (auto it = cache.assets.find(path); it != cache.assets.end()) return it->second;
    std::shared_ptr<SoundData> data;
    if (auto text = platform::Resources::LoadText(path)) {
        // With exceptions turned off, malformed text gives a discarded value, which fails the
        // object test below.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object()) {
            data = std::make_shared<SoundData>();
            data->_path = std::string(path);
            data->_json = std::move(json);
        } else {
            platform::Log::Error("[SoundData] " + std::string(path) + " is no JSON object");
        }
    }
    // A failure is stored as null too, so later calls neither read nor log it again.
    cache.assets.emplace(std::string(path), data);
    return data;
}

ClipPtr SoundData::Clip(std::string_view field) const {
    const nlohmann::json& json = _json;
    auto it = json.find(field);
    if (it == json.end() || !it->is_string()) {
        platform::Log::Warning("[SoundData] " + _path + " names no clip for " + std::string(field));
        return nullptr;
    }
    return platform::synth::LoadClip(it->get<std::string>());
}

std::vector<ClipPtr> SoundData::Clips(std::string_view field) const {
    std::vector<ClipPtr> clips;
    const nlohmann::json& json = _json;
    auto it = json.find(field);
    if (it == json.end() || !it->is_array()) {
        platform::Log::Warning("[SoundData] " + _path + " names no clips for " + std::string(field));
        return clips;
    }
    // Entries that are no strings or give no clip are skipped, so the list holds no null but may
    // be shorter than the asset's.
    for (const auto& path : *it)
        if (path.is_string())
            if (ClipPtr clip = platform::synth::LoadClip(path.get<std::string>()))
                clips.push_back(std::move(clip));
    return clips;
}

float SoundData::Number(std::string_view field, float fallback) const {
    // A number written as text, such as "0.5", gives the fallback.
    auto it = _json.find(field);
    return it != _json.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace game
