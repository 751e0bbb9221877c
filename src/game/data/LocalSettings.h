#pragma once

#include "platform/core/Event.h"

namespace game {

/// Which players a leaderboard shows. Shared by the leaderboards and the level panels; the
/// numbers are what the stored settings hold.
enum class LeaderboardScope {
    Friends = 0,
    Everyone = 1,
};

/// The player's device-local preferences, kept in the platform's stored settings. Holds no
/// values of its own: every read goes to the store and every write goes to it at once (the store
/// writes itself to disk at its own save points). Main thread only.
///
/// The three events belong to the current application (a new application starts them without
/// listeners). They are raised after every write of their setting, also when the value is
/// unchanged. Listeners unsubscribe through their subscription when destroyed.
class LocalSettings {
public:
    enum class GraphicsQualityEnum {
        Poor = 0,
        Good = 1,
    };

    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr const char* kFlipControlsKey = "FlipControls";
    static constexpr const char* kLeaderboardScopeKey = "LevelSelelectionLeaderboardScope";
    static constexpr const char* kScreenRecordingKey = "ScreenRecor";
    static constexpr const char* kGhostEnabledKey = "GhostEnabled";
    /// Int: 0 `Poor`, 1 `Good`; written by the settings screen.
    static constexpr const char* kGraphicsQualityKey = "GraphicsQuality";

    /// Volumes are factors, 0 silent. Also what a settings toggle writes when switched on.
    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultSoundVolume = 1.0f;

    LocalSettings() = delete;

    /// The stored float, or the default when the key is absent, holds another type, or holds a
    /// value that is not a finite number (which no writer of this game produces).
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    /// True only when the stored int is exactly 1.
    static bool FlipControls();
    static void SetFlipControls(bool flip);

    /// The stored int as a scope; a number that is no scope reads as `Friends`.
    static LeaderboardScope LevelSelelectionLeaderboardScope();
    static void SetLevelSelelectionLeaderboardScope(LeaderboardScope scope);

    /// True only when the key exists and its int is exactly 1. Nothing on this platform uses it.
    static bool ScreenRecording();
    static void SetScreenRecording(bool recording);

    /// Whether a level shows the ghost of the player's best run. On unless the stored int is
    /// exactly 0, so a missing or damaged value keeps the default.
    static bool GhostEnabled();
    static void SetGhostEnabled(bool enabled);

    /// The stored quality; `Poor` when absent or not a quality. Read as a level's effects are
    /// made, so a change applies from the next level on.
    static GraphicsQualityEnum GraphicsQuality();
    static void SetGraphicsQuality(GraphicsQualityEnum quality);

    static platform::Event<float>& MusicVolumeHasChangedEvent();
    static platform::Event<float>& SoundVolumeHasChangedEvent();
    static platform::Event<LeaderboardScope>& LevelSelelectionLeaderboardScopeHasChangedEvent();
};

}  // namespace game
