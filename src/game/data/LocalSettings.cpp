/*
 * Reads and writes the player's preferences through the platform's stored settings, keeping no
 * copy here. The getters turn whatever the store holds into a usable value, with a fallback for
 * what does not fit. The setters for the volumes and the leaderboard scope write first and then
 * raise an event with the new value; the other setters only write, so their readers must ask
 * again. The events live in one struct per application, reached through Events().
 */
#include "game/data/LocalSettings.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/storage/StoredSettings.h"

namespace game {

namespace {

struct LocalSettingsEvents {
    platform::Event<float> musicVolumeHasChanged;
    platform::Event<float> soundVolumeHasChanged;
    platform::Event<LeaderboardScope> leaderboardScopeHasChanged;
};

// Fetched anew on each use rather than kept in a reference, because a new application brings its
// own struct.
LocalSettingsEvents& Events() { return platform::Application::Current().Statics<LocalSettingsEvents>(); }

float ReadVolume(const char* key, float defaultValue) {
    const float value = platform::StoredSettings::GetFloat(key, defaultValue);
    // A hand-edited or damaged store must not hand NaN or infinity to the mixer.
    return std::isfinite(value) ? value : defaultValue;
}

}  // namespace

float LocalSettings::MusicVolume() { return ReadVolume(kMusicVolumeKey, kDefaultMusicVolume); }

// The store is written before the event is raised, so a listener that calls MusicVolume() reads
// from the updated store. The volume is not clamped.
void LocalSettings::SetMusicVolume(float volume) {
    platform::StoredSettings::SetFloat(kMusicVolumeKey, volume);
    Events().musicVolumeHasChanged.Invoke(volume);
}

float LocalSettings::SoundVolume() { return ReadVolume(kSoundVolumeKey, kDefaultSoundVolume); }

void LocalSettings::SetSoundVolume(float volume) {
    platform::StoredSettings::SetFloat(kSoundVolumeKey, volume);
    Events().soundVolumeHasChanged.Invoke(volume);
}

bool LocalSettings::FlipControls() { return platform::StoredSettings::GetInt(kFlipControlsKey, 0) == 1; }

void LocalSettings::SetFlipControls(bool flip) {
    platform::StoredSettings::SetInt(kFlipControlsKey, flip ? 1 : 0);
}

LeaderboardScope LocalSettings::LevelSelelectionLeaderboardScope() {
    // Compared with Everyone rather than cast, so a stored 7 gives Friends instead of a value
    // outside the enum.
    const int stored = platform::StoredSettings::GetInt(kLeaderboardScopeKey, 0);
    return stored == static_cast<int>(LeaderboardScope::Everyone) ? LeaderboardScope::Everyone
                                                                  : LeaderboardScope::Friends;
}

void LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope scope) {
    platform::StoredSettings::SetInt(kLeaderboardScopeKey, static_cast<int>(scope));
    Events().leaderboardScopeHasChanged.Invoke(scope);
}

LocalSettings::GraphicsQualityEnum LocalSettings::GraphicsQuality() {
    return platform::StoredSettings::GetInt(kGraphicsQualityKey, 0) ==
                   static_cast<int>(GraphicsQualityEnum::Good)
               ? GraphicsQualityEnum::Good
               : GraphicsQualityEnum::Poor;
}

void LocalSettings::SetGraphicsQuality(GraphicsQualityEnum quality) {
    platform::StoredSettings::SetInt(kGraphicsQualityKey, static_cast<int>(quality));
}

bool LocalSettings::ScreenRecording() {
    return platform::StoredSettings::HasKey(kScreenRecordingKey) &&
           platform::StoredSettings::GetInt(kScreenRecordingKey, 0) == 1;
}

void LocalSettings::SetScreenRecording(bool recording) {
    platform::StoredSettings::SetInt(kScreenRecordingKey, recording ? 1 : 0);
}

// Tests for not 0, where FlipControls tests for exactly 1: a stored 5 reads as on here and as off
// there, each falling to its own default.
bool LocalSettings::GhostEnabled() { return platform::StoredSettings::GetInt(kGhostEnabledKey, 1) != 0; }

void LocalSettings::SetGhostEnabled(bool enabled) {
    platform::StoredSettings::SetInt(kGhostEnabledKey, enabled ? 1 : 0);
}

platform::Event<float>& LocalSettings::MusicVolumeHasChangedEvent() { return Events().musicVolumeHasChanged; }

platform::Event<float>& LocalSettings::SoundVolumeHasChangedEvent() { return Events().soundVolumeHasChanged; }

platform::Event<LeaderboardScope>& LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent() {
    return Events().leaderboardScopeHasChanged;
}

}  // namespace game
