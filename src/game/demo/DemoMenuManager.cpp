/*
 * Turns the first choice on the screen into prepared progress and a scene change. Start sets up
 * the idle watcher, the display and the best-time line, and Update then waits for a key or the
 * hidden menu's button. A choice passes Leave, sets the progress and only then asks for the scene,
 * so the scene opens on that progress. SetParts must come before Start, which reads the parts.
 */
#include "game/demo/DemoMenuManager.h"

#include <cstdio>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/demo/DemoManager.h"
#include "game/demo/DemoProgress.h"
#include "game/demo/MobileDemoManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/MainGameSceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
using VXLocalization::LocalizationManager;

// The world is checked first, so the level lookup is not reached for a world past the end. Only
// upper bounds are tested: the numbers must not be negative.
bool HasLevel(GameDataManager& data, int worldNum, int levelNum) {
    return worldNum < data.NumberOfWorlds() && levelNum < data.WorldStaticData(worldNum).NumberOfLevels();
}
// Gives an empty name when the catalogue lacks the level.
std::string CompetitionLevelName() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data ||
        !HasLevel(*data, DemoMenuManager::kCompetitionWorldNum, DemoMenuManager::kCompetitionLevelNum))
        return {};
    const std::string& id =
        data->LevelStaticData(DemoMenuManager::kCompetitionWorldNum, DemoMenuManager::kCompetitionLevelNum)
            .LevelID();
    return LocalizationManager::LocalizedString("LevelName" + id);
}
}  // namespace

void DemoMenuManager::SetParts(const Parts& parts) {
    _animator = parts.animator;
    _prevBestTimeText = parts.prevBestTimeText;
    _hideCursor = parts.hideCursor;
    _demoType = parts.demoType;
    _hiddenMenu = parts.hiddenMenu;
    _startNewGameButton = parts.startNewGameButton;
    _pressAnyKeyGO = parts.pressAnyKey;
}

std::string DemoMenuManager::FormatBestTime(float seconds) {
    char text[32];
    // The width 6 includes the point and the three decimals: 83.4567 gives "83.457", while 123.4
    // takes seven characters, as the width is only a minimum.
    std::snprintf(text, sizeof text, "%06.3f", static_cast<double>(seconds));
    return text;
}

std::optional<float> DemoMenuManager::PrevBestTime() {
    GameDataManager* data = GameDataManager::Instance();
    if (data && HasLevel(*data, kCompetitionWorldNum, kCompetitionLevelNum)) {
        auto record = data->LevelDynamicDataForCurrentPlayer(kCompetitionWorldNum, kCompetitionLevelNum);
        // CompleteAll gives this level a finished record of 100 s, which nobody played; the 90 s
        // limit keeps it out, and the stored time is used instead.
        if (record && record->IsFinished() && record->Time() < kMaxShownBestTime) {
            // The training and competition choices replace the records, so this copy is what a
            // later visit to the screen can still show.
            platform::StoredSettings::SetFloat(kPrevBestTimeKey, record->Time());
            return record->Time();
        }
    } else {
        // The numbers are spelled out in this text and must follow the two constants.
        platform::Log::Warning("[DemoMenuManager] the catalogue has no competition level (world 0, level 7)");
    }
    if (platform::StoredSettings::HasKey(kPrevBestTimeKey))
        return platform::StoredSettings::GetFloat(kPrevBestTimeKey);
    return std::nullopt;
}

void DemoMenuManager::Start() {
    if (_demoType == DemoTypeEnum::Mobile)
        MobileDemoManager::TouchInstance();
    else
        DemoManager::TouchInstance();
    if (_hideCursor) platform::Screen::SetCursorVisible(false);
    platform::Time::SetTargetFrameRate(60);
    // The watchers can load this screen out of another scene, where the time scale may have been
    // changed.
    platform::Time::SetTimeScale(1.0f);

    platform::Text* text = _prevBestTimeText.Get();
    if (!text) return;
    if (std::optional<float> best = PrevBestTime()) {
        text->SetText(LocalizationManager::Format(LocalizationManager::LocalizedString("DemoPrevBestTime"),
                                                  {CompetitionLevelName(), FormatBestTime(*best)}));
        text->SetEnabled(true);
    } else {
        text->SetEnabled(false);
    }
}

void DemoMenuManager::Update() {
    if (_hiddenMenuShown || _leaving) return;
    // Tested before the any-key check: the press that opens the menu could otherwise count as any
    // key and start the training, which resets the progress.
    if (platform::Input::GetButton("HiddenMenu1")) {
        OpenHiddenMenu();
        return;
    }
    if (platform::Input::AnyKeyDown()) TrainingButtonPressed();
}

// Nothing here closes the menu again: once the flag is set, Update returns at once and only the
// button handlers go on.
void DemoMenuManager::OpenHiddenMenu() {
    if (platform::GameObject* menu = _hiddenMenu.Get()) menu->SetActive(true);
    if (platform::GameObject* prompt = _pressAnyKeyGO.Get()) prompt->SetActive(false);
    if (platform::EventSystem* events = platform::EventSystem::Current())
        events->SetSelectedGameObject(_startNewGameButton.Get());
    _hiddenMenuShown = true;
}

// The flag is set ahead of the fade, so a second choice gets false and neither touches the
// progress nor loads another scene.
bool DemoMenuManager::Leave() {
    if (_leaving) return false;
    _leaving = true;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    return true;
}

void DemoMenuManager::StartLevel(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !HasLevel(*data, worldNum, levelNum)) {
        platform::Log::Error("[DemoMenuManager] no level " + std::to_string(levelNum) + " in world " +
                             std::to_string(worldNum));
        return;
    }
    if (MainGameSceneLoader* loader = MainGameSceneLoader::Instance())
        loader->LoadMainGameScene(worldNum, levelNum, kTransitionDuration);
}

void DemoMenuManager::TrainingButtonPressed() {
    if (!Leave()) return;
    if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    StartLevel(0, 0);
}

void DemoMenuManager::CompetitionButtonPressed() {
    if (!Leave()) return;
    DemoProgress::CompleteAll();
    StartLevel(kCompetitionWorldNum, kCompetitionLevelNum);
}

void DemoMenuManager::UnlockAllButtonPressed() {
    if (!Leave()) return;
    DemoProgress::UnlockAll();
    GameScenesManager::TransitionToScene(GameScenesManager::kWorldSelectionSceneName, kTransitionDuration);
}

}  // namespace game
