/*
 * Loads the menu clips when it wakes and plays them on request as one-shots on a single source,
 * each with a fixed volume scale. Awake supplies both the clips and the source, so it has to come
 * before any request. Changes of the sound setting reach the source through a subscription that
 * lasts until OnDestroy.
 */
#include "game/audio/MenuSoundManager.h"

#include "game/data/LocalSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"

namespace game {

// The strings are keys into the data asset and must stay in step with it; the fields they fill are
// independent of them.
MenuSoundData MenuSoundData::FromData(const SoundData& data) {
    MenuSoundData d;
    d.ButtonClickAudioClip = data.Clip("buttonClickAudioClip");
    d.MenuMoveTransitionAudioClip = data.Clip("menuMoveTransitionAudioClip");
    d.Woosh0AudioClip = data.Clip("woosh0AudioClip");
    d.Woosh1AudioClip = data.Clip("woosh1AudioClip");
    d.Objective0AudioClip = data.Clip("objective0AudioClip");
    d.Objective1AudioClip = data.Clip("objective1AudioClip");
    d.Objective2AudioClip = data.Clip("objective2AudioClip");
    d.LevelProgressAudioClip = data.Clip("levelProgressAudioClip");
    d.RevealObjectivesAudioClip = data.Clip("revealObjectivesAudioClip");
    d.UnlockLockAudioClip = data.Clip("unlockLockAudioClip");
    return d;
}

void MenuSoundManager::Awake() {
    _audioSource = &GetGameObject().AddComponent<platform::AudioSource>();
    // The bypass settings keep the interface sounds dry, whatever effects or reverb the scene
    // applies to other sources.
    _audioSource->SetBypassEffects(true);
    _audioSource->SetBypassListenerEffects(true);
    _audioSource->SetBypassReverbZones(true);
    _audioSource->SetLoop(true);
    // If the asset cannot be loaded, _data keeps its empty clips and Play skips them, so the menus
    // stay usable but silent.
    if (auto data = SoundData::Load(kMenuSoundDataFileName)) _data = MenuSoundData::FromData(*data);
    // Where sound is mixed every frame the clips are prepared now, so that this work does not fall
    // on the first click. Empty clips are passed over.
    if (platform::AudioModule* audio = platform::AudioModule::Current(); audio && audio->MixesEveryFrame())
        for (const ClipPtr* clip :
             {&_data.ButtonClickAudioClip, &_data.MenuMoveTransitionAudioClip, &_data.Woosh0AudioClip,
              &_data.Woosh1AudioClip, &_data.Objective0AudioClip, &_data.Objective1AudioClip,
              &_data.Objective2AudioClip, &_data.LevelProgressAudioClip, &_data.RevealObjectivesAudioClip,
              &_data.UnlockLockAudioClip})
            if (*clip) (*clip)->Prepare();
    // The event only reports later changes, so the present setting is read once here.
    _audioSource->SetVolume(LocalSettings::SoundVolume());
    _volumeSubscription = LocalSettings::SoundVolumeHasChangedEvent().Subscribe(
        [this](float volume) { _audioSource->SetVolume(volume); });
}

void MenuSoundManager::OnDestroy() {
    // The lambda uses this and the source, so it is unsubscribed before the base class's own
    // teardown. This override replaces the base version, so the call to it must stay.
    _volumeSubscription.Reset();
    PersistentSingleton<MenuSoundManager>::OnDestroy();
}

// All the menu sounds pass through here, which is why none of the callers tests its clip. The
// player's setting sits on the source, so the scale is only the sound's own relative level.
void MenuSoundManager::Play(const ClipPtr& clip, float volumeScale) {
    if (clip) _audioSource->PlayOneShot(clip, volumeScale);
}

void MenuSoundManager::PlayButtonClick() { Play(_data.ButtonClickAudioClip, 1.0f); }
void MenuSoundManager::PlayMenuMoveTransition() { Play(_data.MenuMoveTransitionAudioClip, 0.1f); }
void MenuSoundManager::PlayWoosh0Sound() { Play(_data.Woosh0AudioClip, 0.9f); }
void MenuSoundManager::PlayWoosh1Sound() { Play(_data.Woosh1AudioClip, 0.9f); }
void MenuSoundManager::PlayRevealObjectives() { Play(_data.RevealObjectivesAudioClip, 0.7f); }
void MenuSoundManager::PlayUnlockLock() { Play(_data.UnlockLockAudioClip, 1.1f); }
void MenuSoundManager::PlayObjective0Sound() { Play(_data.Objective0AudioClip, 1.2f); }
void MenuSoundManager::PlayObjective1Sound() { Play(_data.Objective1AudioClip, 1.2f); }
void MenuSoundManager::PlayObjective2Sound() { Play(_data.Objective2AudioClip, 1.2f); }
void MenuSoundManager::PlayLevelProgress() { Play(_data.LevelProgressAudioClip, 0.5f); }

void MenuSoundManager::PlayObjectiveSound(int i) {
    if (i == 0) PlayObjective0Sound();
    if (i == 1) PlayObjective1Sound();
    if (i == 2) PlayObjective2Sound();
}

}  // namespace game
