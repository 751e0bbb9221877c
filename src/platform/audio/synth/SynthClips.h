#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"

namespace platform::synth {

/// A deferred clip that renders `recipe` on a worker thread of its own once prepared (see
/// `AudioClip::Prepare`), so that preparing the sounds of a level never holds up its start; the
/// clip is silent for the few milliseconds (seconds, for music) that takes.
std::shared_ptr<AudioClip> MakeClip(SoundRecipe recipe);

/// The clip of the recipe at the resource path `path` (for example "Sounds/Coin0"), read and
/// parsed once per application and shared by every caller. Null, with one logged error per
/// path, when the recipe is missing or does not parse.
std::shared_ptr<AudioClip> LoadClip(std::string_view path);

/// Waits until every clip loaded so far in this application that is being made is ready.
void WaitUntilLoadedClipsAreReady();

}  // namespace platform::synth
