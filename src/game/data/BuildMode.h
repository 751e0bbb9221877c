#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

/// What this run of the game starts as: the normal game, or one of the kiosk and test modes that
/// the intro hands over to instead of the main menu. Set once before the first scene loads (the
/// game's `--mode`); it belongs to the application, so a new application starts in `Normal`.
class BuildMode {
public:
    enum class BuildModeEnum { Normal = 0, FullDemo = 1, AppleDemo = 2, Betatest = 3 };
    /// Which watcher the demo menu creates: the desktop kiosk's, or the phone's four-finger one.
    enum class DemoTypeEnum { Desktop = 0, Mobile = 1 };

    static constexpr const char* kDemoSceneName = "Demo";
    static constexpr const char* kBetatestSceneName = "Betatest";
    static constexpr const char* kMobileDemoSceneName = "MobileDemo";

    static BuildModeEnum Mode();
    static DemoTypeEnum DemoType();
    static void Set(BuildModeEnum mode, DemoTypeEnum demoType = DemoTypeEnum::Desktop);

    /// The scene the intro loads instead of the main menu or the first level: "Demo" for
    /// `FullDemo`, "Betatest" for `Betatest`; none otherwise.
    static std::optional<std::string> SceneAfterIntro();

    /// Reads a `--mode` value: "demo" (the full demo), "betatest", "mobiledemo" (the demo with its
    /// mobile watcher) or "normal". Returns false for anything else and leaves the mode alone.
    static bool SetFromName(std::string_view name);
};

}  // namespace game
