#pragma once

#include <optional>
#include <string>

#include "game/data/BuildMode.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class GameObject;
class Text;
}  // namespace platform

namespace game {

/// The kiosk demo's start screen ("Demo", and "MobileDemo" on a phone): any key starts the
/// training (the first level, from fresh progress); the operator's hidden menu, opened by holding
/// "HiddenMenu1", also offers the competition (a level of the first world with everything
/// completed) and unlocking every level. It shows the best time of the competition level.
///
/// "Any key" is a keyboard key or a controller button, never the pointer, and it counts once:
/// after the first choice the screen is leaving and takes no more.
class DemoMenuManager : public platform::Component {
public:
    using DemoTypeEnum = BuildMode::DemoTypeEnum;

    static constexpr const char* kPrevBestTimeKey = "PrevBestTime";
    static constexpr float kTransitionDuration = 0.4f;
    /// The competition level: world 0, level 7.
    static constexpr int kCompetitionWorldNum = 0;
    static constexpr int kCompetitionLevelNum = 7;
    /// A best time at or over this is not the competition's (no one plays it that slowly).
    static constexpr float kMaxShownBestTime = 90.0f;

    struct Parts {
        platform::Animator* animator = nullptr;  ///< trigger "FadeOut"
        platform::Text* prevBestTimeText = nullptr;
        bool hideCursor = false;
        DemoTypeEnum demoType = DemoTypeEnum::Desktop;
        platform::GameObject* hiddenMenu = nullptr;
        platform::GameObject* startNewGameButton = nullptr;  ///< selected when the hidden menu opens
        platform::GameObject* pressAnyKey = nullptr;
    };
    void SetParts(const Parts& parts);

    bool HiddenMenuShown() const { return _hiddenMenuShown; }
    platform::GameObject* HiddenMenu() const { return _hiddenMenu.Get(); }
    platform::Text* PrevBestTimeText() const { return _prevBestTimeText.Get(); }
    /// The prompt that asks for a key (a tap on a phone).
    platform::GameObject* PressAnyKey() const { return _pressAnyKeyGO.Get(); }
    bool Leaving() const { return _leaving; }

    /// Fresh progress and the first level.
    void TrainingButtonPressed();
    /// Every level completed, then the competition level.
    void CompetitionButtonPressed();
    /// Every level unlocked, then the world selection.
    void UnlockAllButtonPressed();

    /// "{0:00.000}": at least two digits before the point and three after ("05.100").
    static std::string FormatBestTime(float seconds);
    /// The best time shown: the competition level's when it is finished under 90 s (stored for
    /// later), else the stored one; none when neither exists.
    static std::optional<float> PrevBestTime();

    void Start() override;
    void Update() override;

private:
    bool Leave();
    void StartLevel(int worldNum, int levelNum);
    void OpenHiddenMenu();

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Text> _prevBestTimeText;
    bool _hideCursor = false;
    DemoTypeEnum _demoType = DemoTypeEnum::Desktop;
    platform::Ref<platform::GameObject> _hiddenMenu;
    platform::Ref<platform::GameObject> _startNewGameButton;
    platform::Ref<platform::GameObject> _pressAnyKeyGO;
    bool _hiddenMenuShown = false;
    bool _leaving = false;
};

}  // namespace game
