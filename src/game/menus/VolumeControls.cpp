/*
 * Ties toggles and sliders to the stored music and sound volumes through two subscriptions per
 * control: one carries the user's change to LocalSettings, the other carries a change of the
 * setting back to the control. Values are shown through the WithoutNotify setters, so a shown
 * value does not come back as a write. Both subscriptions are taken in Start, after the first
 * value is shown, and released in OnDestroy.
 */
#include "game/menus/VolumeControls.h"

#include "game/audio/MenuSoundManager.h"
#include "game/data/LocalSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace game {

void VolumeToggleController::Start() {
    platform::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(_volume.read() > 0.0f);
    // The volume from before switching off is not remembered: a music slider at 0.7, switched off
    // and on again, comes back at 0.4.
    _changed = toggle->OnValueChanged().Subscribe(
        [write = _volume.write, onVolume = _volume.onVolume](bool on) { write(on ? onVolume : 0.0f); });
    _setting = _volume.changed().Subscribe([this](float volume) {
        if (platform::Toggle* t = _toggle.Get()) t->SetIsOnWithoutNotify(volume > 0.0f);
    });
}

void VolumeToggleController::OnDestroy() {
    _changed.Reset();
    // The setting's event does not belong to this object while its handler holds `this`, so the
    // subscription must end here.
    _setting.Reset();
}

MusicToggleController::MusicToggleController()
    : VolumeToggleController({&LocalSettings::MusicVolume, &LocalSettings::SetMusicVolume,
                              &LocalSettings::MusicVolumeHasChangedEvent,
                              LocalSettings::kDefaultMusicVolume}) {}

SoundToggleController::SoundToggleController()
    : VolumeToggleController({&LocalSettings::SoundVolume, &LocalSettings::SetSoundVolume,
                              &LocalSettings::SoundVolumeHasChangedEvent,
                              LocalSettings::kDefaultSoundVolume}) {}

void MusicVolumeSliderController::Start() {
    platform::Slider* slider = _slider.Get();
    if (!slider) return;
    slider->SetValueWithoutNotify(LocalSettings::MusicVolume());
    _changed = slider->OnValueChanged().Subscribe([](float value) { LocalSettings::SetMusicVolume(value); });
    _setting = LocalSettings::MusicVolumeHasChangedEvent().Subscribe([this](float volume) {
        if (platform::Slider* s = _slider.Get()) s->SetValueWithoutNotify(volume);
    });
}

void MusicVolumeSliderController::OnDestroy() {
    _changed.Reset();
    _setting.Reset();
}

void SoundVolumeSliderController::Start() {
    platform::Slider* slider = _slider.Get();
    if (!slider) return;
    slider->SetValueWithoutNotify(LocalSettings::SoundVolume());
    // Showing the start value is the first change: it makes no sound, the next one may.
    ++_numberOfValueChanges;
    _lastValueChangedTime = platform::Time::TimeSinceLevelLoad();
    _changed = slider->OnValueChanged().Subscribe([this](float value) { ValueChanged(value); });
    _setting = LocalSettings::SoundVolumeHasChangedEvent().Subscribe([this](float volume) {
        // A dragged slider already stands at the value being written, so an event raised during
        // that write is not put back on it. Changes made by the toggle arrive with the flag down
        // and are shown.
        if (_writing) return;
        if (platform::Slider* s = _slider.Get()) s->SetValueWithoutNotify(volume);
    });
}

void SoundVolumeSliderController::ValueChanged(float value) {
    _writing = true;
    LocalSettings::SetSoundVolume(value);
    _writing = false;
    _lastValueChangedTime = platform::Time::TimeSinceLevelLoad();
    ++_numberOfValueChanges;
}

void SoundVolumeSliderController::Update() {
    const float now = platform::Time::TimeSinceLevelLoad();
    // The first click need not wait, as `_lastSoundTime` starts at -1000. After one last change at
    // 10.0 s, clicks can come at 10.0 and just after 10.3, but none from 10.4 on.
    if (_numberOfValueChanges >= 2 && now - _lastValueChangedTime < kRestSeconds &&
        now - _lastSoundTime > kClickInterval) {
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
        _lastSoundTime = now;
    }
}

void SoundVolumeSliderController::OnDestroy() {
    _changed.Reset();
    _setting.Reset();
}

}  // namespace game
