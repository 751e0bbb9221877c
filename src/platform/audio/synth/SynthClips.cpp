/*
 * Turns recipes into deferred clips and keeps one clip per resource path for the running
 * application. On a cache miss LoadClip reads and parses the text and hands the recipe to
 * MakeClip, whose callback calls Render later. The cache lives in the application's statics, where
 * WaitUntilLoadedClipsAreReady finds the same clips.
 */
#include "platform/audio/synth/SynthClips.h"

#include <map>

#include "platform/audio/synth/Synthesizer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform::synth {

namespace {

struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;  // null: failed once
};

}  // namespace

std::shared_ptr<AudioClip> MakeClip(SoundRecipe recipe) {
    // These values are copied out first because the recipe is moved into the callback within the
    // same call, whose arguments are evaluated in no fixed order.
    const int channels = recipe.channels;
    const int rate = recipe.sampleRate;
    const int64_t frames = recipe.Frames();
    std::string name = recipe.name;
    return AudioClip::Deferred(
        std::move(name), channels, rate, frames,
        [recipe = std::move(recipe)](const std::atomic<bool>& cancelled) {
            return Render(recipe, cancelled);
        },
        true);
}

std::shared_ptr<AudioClip> LoadClip(std::string_view path) {
    ClipCache& cache = Application::Current().Statics<ClipCache>();
    // A null entry counts as found, so a failed path is not tried again.
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (std::optional<std::string> text = Resources::LoadText(path)) {
        std::string name(path.substr(path.rfind('/') + 1));
        SoundRecipe::ParseResult parsed = SoundRecipe::Parse(*text, name);
        if (parsed.recipe)
            clip = MakeClip(std::move(*parsed.recipe));
        else
            Log::Error("[Sound] The recipe " + std::string(path) + " cannot be read: " + parsed.error);
    }
    cache.clips.emplace(std::string(path), clip);
    return clip;
}

void WaitUntilLoadedClipsAreReady() {
    for (auto& [path, clip] : Application::Current().Statics<ClipCache>().clips)
        if (clip && clip->IsPreparing()) clip->WaitUntilReady();
}

}  // namespace platform::synth
