/*
 * Binds on/off switches to stored settings through one base class, which does the wiring at start,
 * while each subclass supplies the read and the write for its own choice.
 */
#include "game/menus/SettingsToggles.h"

#include "game/data/LocalSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Window.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"

namespace game {

void StoredChoiceToggle::Start() {
    platform::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // Set silently and before subscribing, so that showing the stored value does not write it
    // back.
    toggle->SetIsOnWithoutNotify(Read());
    _changed = toggle->OnValueChanged().Subscribe([this](bool on) { Write(on); });
}

// The listener captures this component, so the subscription must end with it.
void StoredChoiceToggle::OnDestroy() { _changed.Reset(); }

bool FlipControlsToggleController::Read() const { return LocalSettings::FlipControls(); }
void FlipControlsToggleController::Write(bool on) { LocalSettings::SetFlipControls(on); }

bool FullScreenToggleController::Read() const {
    // The live window wins over the stored value; without a window, a setting never stored reads
    // as 0, off.
    if (platform::Window* window = platform::Window::Current()) return window->FullScreen();
    return platform::StoredSettings::GetInt(platform::Window::kFullScreenSettingKey, 0) == 1;
}

void FullScreenToggleController::Write(bool on) {
    if (platform::Window* window = platform::Window::Current()) {
        window->SetFullScreen(on);
        return;
    }
    platform::StoredSettings::SetInt(platform::Window::kFullScreenSettingKey, on ? 1 : 0);
}

bool GhostToggleController::Read() const { return LocalSettings::GhostEnabled(); }
void GhostToggleController::Write(bool on) { LocalSettings::SetGhostEnabled(on); }

bool GraphicsQualityToggleController::Read() const {
    // Any value other than Good shows as off.
    return LocalSettings::GraphicsQuality() == LocalSettings::GraphicsQualityEnum::Good;
}

void GraphicsQualityToggleController::Write(bool on) {
    LocalSettings::SetGraphicsQuality(on ? LocalSettings::GraphicsQualityEnum::Good
                                         : LocalSettings::GraphicsQualityEnum::Poor);
}

}  // namespace game
