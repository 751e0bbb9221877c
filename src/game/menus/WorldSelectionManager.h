#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class CanvasGroup;
class EventSystem;
class Text;
}  // namespace platform

namespace game {

class GameDataManager;
class QuillibarCountController;
class SimpleAlertController;
class WorldPanel;

/// The world selection: one panel per world of the catalogue. A world after the first stays
/// locked until the last level of the world before it is finished; the first visit after that
/// plays its unlock once (the shown flag is kept in the progress), one world per visit. Worlds
/// marked special are never locked. Choosing world 2 or 3 before the first world is played
/// through recommends playing it first; the alert's button goes on to the chosen world.
///
/// The alert keeps one pending world and its button one listener, bound once, so it always
/// opens the world the player chose last; while it shows, the panels behind take no presses.
class WorldSelectionManager : public platform::Component {
public:
    static constexpr int kHalloweenWorldNum = 2;
    static constexpr int kTavrinWorldNum = 3;
    static constexpr int kLastHalloweenLevelNum = 3;
    static constexpr int kLastTavrinLevelNum = 4;
    static constexpr int kLastTuturialLevelNum = 12;
    static constexpr float kTransitionSeconds = 0.4f;
    static constexpr float kOpeningSeconds = 0.3f;

    struct Parts {
        platform::Animator* animator = nullptr;
        platform::EventSystem* eventSystem = nullptr;
        /// The screen behind the alerts: it takes no input while one shows.
        platform::CanvasGroup* screenGroup = nullptr;
        QuillibarCountController* quillibarCountController = nullptr;
        SimpleAlertController* quillibarsCountAlert = nullptr;
        SimpleAlertController* recommendPlayingWorld1BeforeHalloweenAlert = nullptr;
        /// Says what opens a locked world the player chose; its message is set at each showing.
        SimpleAlertController* lockedWorldAlert = nullptr;
        platform::Text* lockedWorldAlertMessage = nullptr;
        std::vector<WorldPanel*> worldPanels;
    };
    /// Set before the object wakes.
    void SetParts(const Parts& parts);
    void KeepSubscription(platform::EventSubscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    }

    void WorldButtonPressed(int worldNum);
    void BackButtonPressed();

    /// Whether choosing `worldNum` brings up the recommendation first.
    bool RecommendationIsDue(int worldNum);
    /// The world the recommendation's button opens, or -1.
    int PendingRecommendedWorld() const { return _pendingRecommendedWorld; }
    bool Opening() const { return _opening; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine Open();
    void UnlockWorldIfNeeded(std::function<void()> completion);
    void GoToLevelSelection(int worldNum);
    bool Finished(int worldNum, int levelNum);
    bool AlertShown() const;
    void ShowLockedWorldAlert(int worldNum);

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::EventSystem> _eventSystem;
    platform::Ref<platform::CanvasGroup> _screenGroup;
    platform::Ref<QuillibarCountController> _quillibarCountController;
    platform::Ref<SimpleAlertController> _quillibarsCountAlert;
    platform::Ref<SimpleAlertController> _RecommendPlayingWorld1BeforeHalloweenAlert;
    platform::Ref<SimpleAlertController> _lockedWorldAlert;
    platform::Ref<platform::Text> _lockedWorldAlertMessage;
    std::vector<platform::Ref<WorldPanel>> _worldPanels;
    platform::Ref<GameDataManager> _gameDataManager;
    int _pendingRecommendedWorld = -1;
    bool _opening = false;
    bool _leaving = false;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
