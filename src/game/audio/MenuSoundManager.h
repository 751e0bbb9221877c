#pragma once

#include "game/audio/SoundData.h"
#include "game/util/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"

namespace game {

/// The ten clips of the menus, read from the data asset "Sounds/MenuSoundData".
struct MenuSoundData {
    ClipPtr ButtonClickAudioClip, MenuMoveTransitionAudioClip, Woosh0AudioClip, Woosh1AudioClip,
        Objective0AudioClip, Objective1AudioClip, Objective2AudioClip, LevelProgressAudioClip,
        RevealObjectivesAudioClip, UnlockLockAudioClip;

    static MenuSoundData FromData(const SoundData& data);
};

/// Plays the menus' interface sounds as one-shots on its own source, at the sound setting.
class MenuSoundManager : public PersistentSingleton<MenuSoundManager> {
public:
    static constexpr const char* kMenuSoundDataFileName = "Sounds/MenuSoundData";

    void Awake() override;
    void OnDestroy() override;

    void PlayButtonClick();
    void PlayMenuMoveTransition();
    void PlayWoosh0Sound();
    void PlayWoosh1Sound();
    void PlayRevealObjectives();
    void PlayUnlockLock();
    void PlayObjective0Sound();
    void PlayObjective1Sound();
    void PlayObjective2Sound();
    /// Objective i for i = 0, 1, 2; nothing otherwise.
    void PlayObjectiveSound(int i);
    void PlayLevelProgress();

    const MenuSoundData& Data() const { return _data; }
    platform::AudioSource& Source() const { return *_audioSource; }

private:
    void Play(const ClipPtr& clip, float volumeScale);

    MenuSoundData _data;
    platform::AudioSource* _audioSource = nullptr;
    platform::EventSubscription _volumeSubscription;
};

}  // namespace game
