#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/menus/LevelPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventData.h"

namespace platform {
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class GameDataManager;
class PlayerDynamicData;
class QuillibarCountController;
class ScrollController;
class ScrollPagination;
class SimpleAlertController;
class WatchBestRunPanelButton;

/// The level selection: one world's levels as a row of panels, one page each. Each time it opens
/// it shows what changed since the player last saw a level (the presented records): progress
/// filling, a first finish, objectives popping in with the count stepping up, and the levels that
/// opened; every shown change is written into the presented records. Input is off until that is
/// done, and again once a level is chosen or the screen is left. After the last level of a world
/// is finished for the first time it moves on to the world selection by itself.
///
/// On its own object it is the event system's selection: left and right page, up selects the
/// first selected object, down the current panel's "LeaderboardButton", submit chooses the page.
class LevelSelectionManager : public platform::Component,
                              public platform::IMoveHandler,
                              public platform::ISubmitHandler,
                              public platform::ICancelHandler {
public:
    static constexpr float kLoadLevelTransitionSeconds = 0.4f;
    static constexpr float kBackTransitionSeconds = 0.4f;
    static constexpr float kIntroWaitSeconds = 0.3f;
    static constexpr float kUnlockScrollSeconds = 0.4f;
    static constexpr float kLeaderboardRestSeconds = 0.7f;

    struct Parts {
        platform::RectTransform* container = nullptr;  // the scroll view's content
        std::string levelPanelTemplate, narrowLevelPanelTemplate;
        platform::Animator* animator = nullptr;
        platform::GameObject* eventSystem = nullptr;
        ScrollController* scrollController = nullptr;
        ScrollPagination* scrollPagination = nullptr;
        QuillibarCountController* quillibarCountController = nullptr;
        SimpleAlertController* quillibarsCountAlert = nullptr;
        SimpleAlertController* needQuillibarsToUnlockAlert = nullptr;
        SimpleAlertController* simpleUnlockAlert = nullptr;
        SimpleAlertController* loadFailedAlert = nullptr;  // a level that could not be started
        platform::Text* worldNameText = nullptr;
        platform::GameObject* leftButton = nullptr;   // hidden on the first page
        platform::GameObject* rightButton = nullptr;  // hidden on the last page
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    /// Keeps a listener of one of the screen's buttons for as long as the screen lives.
    void KeepSubscription(platform::EventSubscription subscription) {
        _subscriptions.push_back(std::move(subscription));
    }
    const Parts& GetParts() const { return _parts; }

    float panelWidth = 400.0f;
    float panelContentWidth = 460.0f;

    /// The state of a level from the presented records or from the current ones.
    static LevelPanel::LevelStateEnum LevelStateForData(bool presented, PlayerDynamicData& player,
                                                        int worldNum, int levelNum);

    void BackButtonPressed();
    void LeftButtonPressed();
    void RightButtonPressed();
    void GameCenterButtonPressed();
    /// Chooses level `levelNum` of the world shown: starts it, or explains why it is locked.
    void ChooseLevel(int levelNum);
    /// A panel's "watch best run" was pressed: plays that level's kept run, unless input is off.
    void WatchBestRun(WatchBestRunPanelButton& watch);

    void OnMove(platform::AxisEventData& data) override;
    void OnSubmit(platform::BaseEventData& data) override;
    void OnCancel(platform::BaseEventData& data) override;

    int WorldNum() const { return _worldNum; }
    int NumberOfLevels() const { return _numberOfLevels; }
    const std::vector<platform::Ref<LevelPanel>>& LevelPanels() const { return _levelPanels; }
    /// True from the end of the opening's animations until a level is chosen or the screen left.
    bool InputOn() const { return _inputOn; }
    /// Raised when the opening's animations are done and input is on.
    platform::Event<> OpeningDidFinishEvent;

    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Opening();
    platform::Routine LeaderboardRest(int page);
    void CreatePanels();
    void SetUpPanels();
    void ContentUpdate(std::function<void()> completion);
    void ShowLevelChange(int levelNum, std::function<void()> completion);
    void ShowUnlocks(int fromLevel, std::function<void()> completion);
    void JumpToPage(int page);
    void LoadLeaderboard(int levelNum, bool onlyFromCache);
    void OnPageChanged(int page);
    void SetInput(bool on);
    void Leave();
    void SelectRow();
    int QuillibarsShownOnCard(int levelNum);
    void RefreshLockedCards();
    int PresentedObjectives();

    Parts _parts;
    GameDataManager* _gameDataManager = nullptr;
    std::vector<platform::Ref<LevelPanel>> _levelPanels;
    int _worldNum = 0;
    int _numberOfLevels = 0;
    int _changedLevel = -1;  // the level whose change this visit shows
    bool _contentUpdateDone = false;
    bool _inputOn = false;
    bool _leaving = false;
    std::vector<platform::EventSubscription> _subscriptions;
};

}  // namespace game
