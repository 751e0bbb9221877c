#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"

namespace platform::synth {

/// Clips longer than this are synthesised on a worker thread when first needed.
constexpr double kWorkerThreadSeconds = 5.0;

/// A deferred clip that renders `recipe` when first needed (see `AudioClip::Prepare`).
std::shared_ptr<AudioClip> MakeClip(SoundRecipe recipe);

/// The clip of the recipe at the resource path `path` (for example "Sounds/Coin0"), read and
/// parsed once per application and shared by every caller. Null, with one logged error per
/// path, when the recipe is missing or does not parse.
std::shared_ptr<AudioClip> LoadClip(std::string_view path);

}  // namespace platform::synth
