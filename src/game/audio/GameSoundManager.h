#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/audio/SoundData.h"
#include "game/util/RandomObjectPicker.h"
#include "game/util/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"

namespace game {

class FlyingSoundController;
class SkatingSoundController;
class PitchIncreasingSoundController;

/// The level's sound effects: one-shots on its own source at their volume scales, and the flying,
/// skating and coin controllers, each on a child object with a source of its own. Clips come
/// from the data asset "Sounds/GameSoundData" unless set up otherwise before it wakes. Every
/// volume follows the sound setting. Random choices draw from the cosmetic stream.
class GameSoundManager : public Singleton<GameSoundManager> {
public:
    static constexpr const char* kGameSoundDataFileName = "Sounds/GameSoundData";

    struct Clips {
        ClipPtr jumpStart, doubleJump, jumpFromNowhere, death, finish, skatePickup, boltPickup, bodyHit;
        ClipPtr flying, skatingLoop;
        std::vector<ClipPtr> steps, landings, colorSwitches, crystalPickups, lateColorSwitches, coins;

        static Clips FromData(const SoundData& data);
    };

    /// Uses these clips instead of the data asset's; call before the manager wakes.
    void SetClips(Clips clips) { _clips = std::move(clips); }

    void Awake() override;
    void OnDestroy() override;

    void PlayJumpStart();
    void PlayeDoubleJump();
    void PlayJumpFromNowhere();
    void PlayStepSound();
    void PlayLanding(float gain);
    void PlayColorSwitchSound0();
    void PlayColorSwitchSound1();
    void PlayCoinPickupSound();
    void PlayCrystalPickupSound();
    void PlayLateColorSwitchSound();
    void PlayDeathSound();
    void PlaySkatePickupSound();
    void PlayBoltPickupSound();
    void PlayBodyHit(float gain);
    void PlayFinishSound();
    void StartFlyingSound();
    void StopFlyingSound();
    void StartSkatingSound();
    void StopSkatingSound();
    void PauseAllSounds();
    void ResumeAllSounds();

    platform::AudioSource& Source() const { return *_audioSource; }
    FlyingSoundController& Flying() const { return *_flyingSoundController; }
    SkatingSoundController& Skating() const { return *_skatingSoundController; }
    PitchIncreasingSoundController& Coins() const { return *_coinSoundController; }

private:
    void SetVolumes(float volume);
    void PlayColorSwitch(std::size_t index);
    void Play(const ClipPtr& clip, float volumeScale);

    std::optional<Clips> _clips;
    platform::AudioSource* _audioSource = nullptr;
    FlyingSoundController* _flyingSoundController = nullptr;
    SkatingSoundController* _skatingSoundController = nullptr;
    PitchIncreasingSoundController* _coinSoundController = nullptr;
    std::optional<RandomObjectPicker<ClipPtr>> _stepPicker, _crystalPicker, _landingPicker,
        _lateColorSwitchPicker;
    bool _colorSwitchMissingLogged = false;
    platform::EventSubscription _volumeSubscription;
};

}  // namespace game
