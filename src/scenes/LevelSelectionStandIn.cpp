/*
 * Either goes straight on to the next level or builds a plain list of levels, depending on what
 * LevelSelectionSetup holds. Both ways end alike: MainGameSetup is told the world and level first,
 * and then the level's scene is requested, since that request carries just a scene name.
 */
#include "scenes/LevelSelectionStandIn.h"

#include <algorithm>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

constexpr int kColumns = 4;

// Holds the subscriptions of the level buttons for the scene's life.
class LevelButtons : public Component {
public:
    std::vector<EventSubscription> clicks;
};

}  // namespace

void BuildLevelSelectionStandIn(Scene& scene) {
    // The pause that led here left the time stopped; menus run at the normal pace.
    Time::SetTimeScale(1.0f);
    GameDataManager* data = GameDataManager::Instance();
    // After a finish the player goes on to the next level of the world (the first after the last).
    if (LevelSelectionSetup::GoToNextLevel() && data && data->NumberOfWorlds() > 0) {
        // A world number out of range is pulled to the nearest valid one: 5 with three worlds
        // becomes 2. The check for at least one world comes first because std::clamp needs an
        // upper bound that is not below the lower one.
        const int world = std::clamp(LevelSelectionSetup::WorldNum(), 0, data->NumberOfWorlds() - 1);
        // The next level wraps within the same world: with ten levels, level 9 gives 10, which
        // becomes 0.
        int level = LevelSelectionSetup::LevelNum() + 1;
        if (level >= data->WorldStaticData(world).NumberOfLevels()) level = 0;
        MainGameSetup::Setup(world, level);
        GameScenesManager::LoadScene(data->LevelStaticData(world, level).SceneName());
        return;
    }
    GameObject& root = scene.CreateObject("LevelSelectionCanvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Image& background = Fill("Background", root).GetGameObject().AddComponent<Image>();
    background.SetColor(kBackground);
    background.SetRaycastTarget(false);
    Label(Node("Title", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -90}, {-160, 90}),
          Localized("LevelSelectionTitle"), 64, kInk, Text::AlignmentEnum::MiddleCenter, true);
    EventSystem& events = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    // Without game data or worlds the screen keeps its background and title and gets no buttons.
    if (!data || data->NumberOfWorlds() == 0) return;

    const int world = std::clamp(LevelSelectionSetup::WorldNum(), 0, data->NumberOfWorlds() - 1);
    const int levels = data->WorldStaticData(world).NumberOfLevels();
    const int left = LevelSelectionSetup::LevelNum();
    LevelButtons& buttons = root.AddComponent<LevelButtons>();
    RectTransform& grid =
        Node("Levels", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1600, 560});
    for (int level = 0; level < levels; ++level) {
        const LevelStaticData& statics = data->LevelStaticData(world, level);
        // Level 6 falls in row 1, column 2, at x = 2 * 400 + 10 = 810 and y = -280. The last
        // column ends at 1590, so the row has 10 units free at each side of the 1600 wide grid.
        const int row = level / kColumns, column = level % kColumns;
        RectTransform& rect = Node(
            "LevelButton", grid.GetGameObject(), {0, 1}, {0, 1}, {0, 1},
            {static_cast<float>(column) * 400.0f + 10.0f, -static_cast<float>(row) * 280.0f}, {380, 250});
        Button& button = MakeButton(rect, level == left ? kAccent : kPanel);
        const Color ink = level == left ? kBackground : kInk;
        Label(Node("Id", rect.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 90}),
              statics.LevelID(), 72, ink, Text::AlignmentEnum::MiddleCenter, true);
        Label(Node("Name", rect.GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 90}),
              Localized("LevelName" + statics.LevelID()), 32, ink, Text::AlignmentEnum::MiddleCenter);
        // If the level left is not in this world's list, no button is highlighted and no first
        // selection is set.
        if (level == left) events.SetFirstSelectedGameObject(&rect.GetGameObject());
        // World, level and scene name are copied into the handler, which runs long after the
        // loop's variables are gone.
        buttons.clicks.push_back(button.OnClick().Subscribe([world, level, scene = statics.SceneName()] {
            MainGameSetup::Setup(world, level);
            GameScenesManager::TransitionToScene(scene, 0.4f);
        }));
    }
}

}  // namespace game
