#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Slider;
class Toggle;
}  // namespace platform

namespace game {

/// The settings' volume controls. Each shows its setting before its first frame, writes it at
/// every change of its control (the store queues the file at the end of the frame), and follows
/// the setting when the other control of the pair changes it, without writing back: switching
/// music off empties the music slider, moving the slider up switches the toggle on.

/// One of the two volume settings: how it is read, written and followed, and the volume its
/// toggle writes when switched on.
struct VolumeSetting {
    float (*read)();
    void (*write)(float volume);
    platform::Event<float>& (*changed)();
    float onVolume;
};

/// On while its volume is above 0; switching writes the setting's on volume or 0.
class VolumeToggleController : public platform::Component {
public:
    void SetToggle(platform::Toggle* toggle) { _toggle = toggle; }
    void Start() override;
    void OnDestroy() override;

protected:
    explicit VolumeToggleController(VolumeSetting setting) : _volume(setting) {}

private:
    VolumeSetting _volume;
    platform::Ref<platform::Toggle> _toggle;
    platform::EventSubscription _changed, _setting;
};

/// The music's toggle: switching writes 0.4 (on) or 0 (off).
class MusicToggleController : public VolumeToggleController {
public:
    MusicToggleController();
};

/// The sound's toggle: switching writes 1 (on) or 0 (off).
class SoundToggleController : public VolumeToggleController {
public:
    SoundToggleController();
};

/// Shows and writes the music volume (0 to 1).
class MusicVolumeSliderController : public platform::Component {
public:
    void SetSlider(platform::Slider* slider) { _slider = slider; }
    void Start() override;
    void OnDestroy() override;

private:
    platform::Ref<platform::Slider> _slider;
    platform::EventSubscription _changed, _setting;
};

/// Shows and writes the sound volume, and lets it be heard while it is dragged: a click when at
/// least two changes were counted (showing the start value counts as the first), the last one
/// is less than 0.4 s old and the last click more than 0.3 s old. Times are seconds since the
/// scene loaded.
class SoundVolumeSliderController : public platform::Component {
public:
    static constexpr float kClickInterval = 0.3f;
    static constexpr float kRestSeconds = 0.4f;

    void SetSlider(platform::Slider* slider) { _slider = slider; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int NumberOfValueChanges() const { return _numberOfValueChanges; }

private:
    void ValueChanged(float value);

    platform::Ref<platform::Slider> _slider;
    platform::EventSubscription _changed, _setting;
    float _lastSoundTime = -1000.0f;
    float _lastValueChangedTime = -1000.0f;
    int _numberOfValueChanges = 0;
    bool _writing = false;
};

}  // namespace game
