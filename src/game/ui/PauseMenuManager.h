#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class Text;
}  // namespace platform

namespace game {

class PauseObjective;

/// The menu over a paused level: the level's three objectives (coins and crystals with the
/// attempt's counts, the no-switch objective with its lock) and the home, restart and continue
/// buttons. Shown and hidden by the pause manager through the animator's "ShowMenu" bool (a
/// tutorial level also gets the "Tutorial" trigger); its animator runs on real time.
///
/// A press counts only while the menu is shown and more than 0.5 s of real time after it
/// opened, so a double tap on the pause button cannot restart the level. Once home or restart
/// is chosen the menu takes no more presses: the level is on its way out.
class PauseMenuManager : public platform::Component {
public:
    static constexpr float kPressGuardSeconds = 0.5f;

    platform::Event<> HomeButtonPressedEvent;
    platform::Event<> RestartButtonPressedEvent;
    platform::Event<> ContinueButtonPressedEvent;

    void ShowMenu(int worldNum, int levelNum, int pickedCoinsCount, int totalCoins, int pickedCrystalsCount,
                  int totalCrystals);
    void HideMenu();
    void HomeButtonPressed();
    void RestartButtonPressed();
    void ContinueButtonPressed();

    bool MenuShown() const { return _showMenu; }
    /// Whether a press now would count.
    bool AcceptsPresses() const;

    struct Parts {
        platform::Animator* animator = nullptr;
        PauseObjective* objectives[3] = {nullptr, nullptr, nullptr};  // coins, crystals, no switch
        platform::Button* homeButton = nullptr;
        platform::Button* restartButton = nullptr;
        platform::Button* continueButton = nullptr;
        platform::Canvas* canvas = nullptr;      // turned off once the hide animation ended
        platform::CanvasGroup* group = nullptr;  // takes input only while shown
        platform::Text* levelName = nullptr;     // "I - 3 · Weightless Lagoon", in the player's language
    };
    void SetParts(const Parts& parts);
    platform::Button* HomeButton() const { return _homeButton.Get(); }
    platform::Button* RestartButton() const { return _restartButton.Get(); }
    platform::Button* ContinueButton() const { return _continueButton.Get(); }
    PauseObjective* Objective(int index) const;
    platform::Text* LevelNameText() const { return _levelName.Get(); }

    void Awake() override;

private:
    void Press(platform::Event<>& event, bool leaves);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<PauseObjective> _objective0, _objective1, _objective2;
    platform::Ref<platform::Button> _homeButton, _restartButton, _continueButton;
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::CanvasGroup> _group;
    platform::Ref<platform::Text> _levelName;
    platform::EventSubscription _homeClick, _restartClick, _continueClick;
    bool _showMenu = false;
    double _showMenuTime = 0.0;
    bool _left = false;
};

}  // namespace game
