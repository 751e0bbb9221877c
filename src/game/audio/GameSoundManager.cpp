/*
 * Builds the level's sound objects when it wakes and then plays effects on request. Awake settles
 * the clips, creates one source for the one-shots and three child objects with a controller and
 * source each, fills the random pickers and applies the sound setting. Requests then go either
 * through Play or to one of the controllers. The pointers and pickers are set only in Awake and
 * used without checks, so it must have run before any sound is played, stopped, paused or resumed.
 */
#include "game/audio/GameSoundManager.h"

#include <algorithm>

#include "game/audio/FlyingSoundController.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"
#include "game/data/LocalSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

// The strings are the lookup keys of the data asset, so a key has to be changed in both places
// together.
GameSoundManager::Clips GameSoundManager::Clips::FromData(const SoundData& data) {
    Clips c;
    c.jumpStart = data.Clip("jumpStartAudioClip");
    c.doubleJump = data.Clip("doubleJumpAudioClip");
    c.jumpFromNowhere = data.Clip("jumpFromNowhereAudioClip");
    c.death = data.Clip("deathAudioClip");
    c.finish = data.Clip("finishAudioClip");
    c.skatePickup = data.Clip("skatePickupAudioClip");
    c.boltPickup = data.Clip("boltPickupAudioClip");
    c.bodyHit = data.Clip("bodyHitAudioClip");
    c.flying = data.Clip("flyingAudioClip");
    c.skatingLoop = data.Clip("skatingAudioClip");
    c.steps = data.Clips("stepAudioClips");
    c.landings = data.Clips("landingAudioClips");
    c.colorSwitches = data.Clips("colorSwitchAudioClips");
    c.crystalPickups = data.Clips("crystalPickupAudioClips");
    c.lateColorSwitches = data.Clips("lateColorSwitchAudioClips");
    c.coins = data.Clips("coinAudioClips");
    return c;
}

void GameSoundManager::Awake() {
    // Clips given through SetClips win over the asset. If the asset cannot be loaded an empty set
    // is stored, so _clips holds a value from here on and the code below can dereference it.
    if (!_clips) {
        auto data = SoundData::Load(kGameSoundDataFileName);
        _clips = data ? Clips::FromData(*data) : Clips{};
    }
    _audioSource = &GetGameObject().AddComponent<platform::AudioSource>();

    // A child with its own source lets the flying sound change pitch, fade and stop without
    // affecting the one-shots on the main source.
    platform::GameObject& flying = platform::GameObject::Create("FlyingSound", &GetGameObject());
    _flyingSoundController = &flying.AddComponent<FlyingSoundController>();
    _flyingSoundController->Setup(&flying.AddComponent<platform::AudioSource>(), _clips->flying);

    platform::GameObject& skating = platform::GameObject::Create("SkatingSound", &GetGameObject());
    auto& skatingSource = skating.AddComponent<platform::AudioSource>();
    // The skating sound is a continuous loop, so its clip is set on the source itself; the flying
    // and coin controllers are handed their clips instead.
    skatingSource.SetClip(_clips->skatingLoop);
    skatingSource.SetLoop(true);
    _skatingSoundController = &skating.AddComponent<SkatingSoundController>();
    _skatingSoundController->Setup(&skatingSource);

    platform::GameObject& coins = platform::GameObject::Create("CoinSound", &GetGameObject());
    _coinSoundController = &coins.AddComponent<PitchIncreasingSoundController>();
    _coinSoundController->Setup(&coins.AddComponent<platform::AudioSource>(), _clips->coins);

    using S = RandomStreamEnum;
    // The pickers are built from _clips and so must come after it is filled. The colour switch
    // clips get no picker because they are chosen by index.
    _stepPicker.emplace(_clips->steps, 0.02f, S::Cosmetic);
    _crystalPicker.emplace(_clips->crystalPickups, 0.05f, S::Cosmetic);
    _landingPicker.emplace(_clips->landings, 0.05f, S::Cosmetic);
    _lateColorSwitchPicker.emplace(_clips->lateColorSwitches, 0.05f, S::Cosmetic);

    // Where the sound is heard, the clips are made now rather than at their first play, so that
    // playing them later costs no allocation.
    if (platform::AudioModule* audio = platform::AudioModule::Current(); audio && audio->MixesEveryFrame()) {
        // Single clips may be empty and are tested before use. The lists below are walked without
        // such a test, so their entries must not be null.
        for (const ClipPtr* clip :
             {&_clips->jumpStart, &_clips->doubleJump, &_clips->jumpFromNowhere, &_clips->death,
              &_clips->finish, &_clips->skatePickup, &_clips->boltPickup, &_clips->bodyHit, &_clips->flying,
              &_clips->skatingLoop})
            if (*clip) (*clip)->Prepare();
        for (const auto* family : {&_clips->steps, &_clips->landings, &_clips->colorSwitches,
                                   &_clips->crystalPickups, &_clips->lateColorSwitches, &_clips->coins})
            for (const ClipPtr& clip : *family) clip->Prepare();
    }
    // Has to follow the creation of the source and all three controllers, because SetVolumes
    // writes to each of them. The current setting is applied by hand since the subscription only
    // brings later changes.
    SetVolumes(LocalSettings::SoundVolume());
    _volumeSubscription =
        LocalSettings::SoundVolumeHasChangedEvent().Subscribe([this](float volume) { SetVolumes(volume); });
}

// The subscribed lambda holds this, so the subscription must end with the manager.
void GameSoundManager::OnDestroy() { _volumeSubscription.Reset(); }

// The flying controller only stores the value and multiplies it by its fade gain in its next
// Update, so a fade under way keeps its shape when the setting changes.
void GameSoundManager::SetVolumes(float volume) {
    _audioSource->SetVolume(volume);
    _skatingSoundController->SetVolume(volume);
    _flyingSoundController->SetVolume(volume);
    _coinSoundController->SetVolume(volume);
}

// An empty clip is skipped without a log entry, so an absent sound costs nothing but its playback.
void GameSoundManager::Play(const ClipPtr& clip, float volumeScale) {
    if (clip) _audioSource->PlayOneShot(clip, volumeScale);
}

void GameSoundManager::PlayJumpStart() { Play(_clips->jumpStart, 0.4f); }
void GameSoundManager::PlayeDoubleJump() { Play(_clips->doubleJump, 0.2f); }
void GameSoundManager::PlayJumpFromNowhere() { Play(_clips->jumpFromNowhere, 0.4f); }

void GameSoundManager::PlayStepSound() {
    // Both the clip and its loudness, between 0.1 and 0.3, are drawn at random, so that a run of
    // steps does not sound mechanical.
    if (auto clip = _stepPicker->PickRandomObject()) Play(*clip, platform::CosmeticRandom::Range(0.1f, 0.3f));
}

// A gain of 1 plays at 0.7. The product is not clamped here, unlike in PlayBodyHit, so the
// caller's gain sets the upper limit.
void GameSoundManager::PlayLanding(float gain) {
    if (auto clip = _landingPicker->PickRandomObject()) Play(*clip, gain * 0.7f);
}

void GameSoundManager::PlayColorSwitch(std::size_t index) {
    if (index >= _clips->colorSwitches.size()) {
        // The flag is shared by all indexes: after a warning about index 0, a missing index 1 goes
        // unlogged for the life of this manager.
        if (!_colorSwitchMissingLogged)
            platform::Log::Warning("[GameSoundManager] No colour switch sound " + std::to_string(index));
        _colorSwitchMissingLogged = true;
        return;
    }
    Play(_clips->colorSwitches[index], 0.15f);
}

void GameSoundManager::PlayColorSwitchSound0() { PlayColorSwitch(0); }
void GameSoundManager::PlayColorSwitchSound1() { PlayColorSwitch(1); }
void GameSoundManager::PlayCoinPickupSound() { _coinSoundController->PlaySound(); }

void GameSoundManager::PlayCrystalPickupSound() {
    if (auto clip = _crystalPicker->PickRandomObject()) Play(*clip, 0.1f);
}

void GameSoundManager::PlayLateColorSwitchSound() {
    if (auto clip = _lateColorSwitchPicker->PickRandomObject()) Play(*clip, 0.4f);
}

void GameSoundManager::PlayDeathSound() { Play(_clips->death, 0.4f); }
void GameSoundManager::PlaySkatePickupSound() { Play(_clips->skatePickup, 0.4f); }
void GameSoundManager::PlayBoltPickupSound() { Play(_clips->boltPickup, 0.8f); }
// A gain of 0.5 plays at 0.25; gains of 2 and above are held at 1, and negative ones at 0.
void GameSoundManager::PlayBodyHit(float gain) { Play(_clips->bodyHit, std::clamp(gain * 0.5f, 0.0f, 1.0f)); }
void GameSoundManager::PlayFinishSound() { Play(_clips->finish, 0.3f); }
void GameSoundManager::StartFlyingSound() { _flyingSoundController->StartSound(); }
void GameSoundManager::StopFlyingSound() { _flyingSoundController->StopSound(); }
void GameSoundManager::StartSkatingSound() { _skatingSoundController->StartSound(); }
void GameSoundManager::StopSkatingSound() { _skatingSoundController->StopSound(); }

void GameSoundManager::PauseAllSounds() {
    _audioSource->Pause();
    _flyingSoundController->Source()->Pause();
    // The flying fade runs on unscaled time, so pausing the source alone would let the gain go on
    // falling during the pause; disabling the controller holds it.
    _flyingSoundController->SetEnabled(false);
    _skatingSoundController->Source()->Pause();
    _skatingSoundController->SetEnabled(false);
}

// Entering the playing state calls this whether or not a pause came before, so it must also cope
// with sources that were never paused.
void GameSoundManager::ResumeAllSounds() {
    _audioSource->Play();
    _flyingSoundController->Source()->Play();
    _flyingSoundController->SetEnabled(true);
    platform::AudioSource& skating = *_skatingSoundController->Source();
    // The loop starts again only if the controller still counts as skating, so resuming does not
    // bring back a loop that had ended. One that is already running is left alone.
    if (_skatingSoundController->Skating() && (skating.IsPaused() || !skating.IsPlaying())) skating.Play();
    _skatingSoundController->SetEnabled(true);
}

}  // namespace game
