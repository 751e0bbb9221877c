/*
 * Shows one level's pieces under a freely moved camera. SetLevelEditorLevel leaves a scene name in
 * the application's statics, and the registered builder picks it up when the scene is built, so
 * the name has to be set before that. The builder reads the level file, builds its pieces, works
 * out the camera's box and start from the same description, and hands them to the scrolling
 * component on a full-screen area. A level that can't be read is logged, and the scene still gets
 * its camera, title and back button.
 */
#include "scenes/LevelEditorScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/audio/MenuSoundManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/input/AppleTVInputModule.h"
#include "game/input/InputModuleSelector.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFileReader.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

constexpr const char* kDefaultLevel = "W0L01";
constexpr float kStartDistance = 10.0f;  // the camera's distance to the level at first
constexpr float kTransitionSeconds = 0.4f;

// Kept in the application's statics, so the choice outlives a single scene; the default stands
// until SetLevelEditorLevel changes it.
struct EditorLevel {
    std::string sceneName = kDefaultLevel;
};

// Gives nothing both when no file is found and when the file yields no level, with an error logged
// in either case; warnings alone don't stop a level.
std::optional<LevelDescription> ReadLevel(const std::string& sceneName) {
    std::optional<std::string> path = Resources::ResolvePath("levels/" + sceneName);
    if (!path) {
        Log::Error("[LevelEditor] No level file for scene " + sceneName);
        return std::nullopt;
    }
    LevelFileReader::Result read = LevelFileReader::ReadFile(*path);
    for (const std::string& warning : read.warnings) Log::Warning("[LevelEditor] " + warning);
    if (!read.level) Log::Error("[LevelEditor] " + read.error);
    // A member of a local is not moved by a plain return, so without std::move the whole
    // description would be copied.
    return std::move(read.level);
}

// The level's own pieces without the main game scene: its loader is switched off before it wakes.
void BuildLevel(const LevelDescription& level, Scene& scene) {
    LevelBuilder::Build(level, scene);
    // The loader is known only by its name among the scene's roots, so a renamed one would stay.
    for (GameObject* root : scene.RootObjects())
        if (root->Name() == "MainLoader") {
            root->SetActive(false);
            Destroy(*root);
        }
}

void BackToMainMenu() {
    // A second press during the transition does nothing, so neither the sound nor the transition
    // starts twice.
    if (GameScenesManager::IsInTransition()) return;
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionSeconds);
}

void BuildEventSystem() {
    GameObject& object = GameObject::Create("EventSystem");
    object.AddComponent<EventSystem>();
    // The standard module waits for the selector, which switches it on as the scene wakes.
    auto& standalone = object.AddComponent<StandaloneInputModule>();
    standalone.SetEnabled(false);
    auto& appleTV = object.AddComponent<AppleTVInputModule>();
    object.AddComponent<InputModuleSelector>().SetModules(&standalone, &appleTV);
}

void BuildLevelEditorScene(Scene& scene) {
    // First, so that its after-frame step (the glide's interpolation) comes before the camera's.
    GameObject::Create("TimeManager").AddComponent<TimeManager>();
    // The level's coins and crystals register with these, as they do in play.
    GameObject::Create("CoinManager").AddComponent<CoinManager>();
    GameObject::Create("CrystalManager").AddComponent<CrystalManager>();

    const std::string sceneName = Application::Current().Statics<EditorLevel>().sceneName;
    std::optional<LevelDescription> level = ReadLevel(sceneName);
    LevelEditorScrolling::Area area;
    // With no level the box keeps its default values and the camera starts at the box's minimum
    // corner.
    Vector3 start{area.minX, area.minY, -kStartDistance};
    if (level) {
        BuildLevel(*level, scene);
        area = LevelEditorArea(*level);
        // A little to the right of and above the player's start, 10 units back along z: a start at
        // (0, 1) puts the camera at (6, 3, -10).
        start = {level->playerStart.x + 6.0f, level->playerStart.y + 2.0f, -kStartDistance};
    }

    GameObject& cameraObject = GameObject::Create("LevelEditorCamera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::Skybox);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(200.0f);

    GameObject& canvasObject = GameObject::Create("LevelEditorCanvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(1.0f);

    // The whole screen takes the fingers; the buttons lie above it.
    RectTransform& scrollArea = Fill("ScrollArea", canvasObject);
    scrollArea.GetGameObject().AddComponent<Image>().SetColor({0, 0, 0, 0});
    LevelEditorScrolling& scrolling = scrollArea.GetGameObject().AddComponent<LevelEditorScrolling>();
    scrolling.SetCamera(&camera);
    scrolling.SetArea(area);
    scrolling.SetCameraPos(start);

    RectTransform& title =
        Node("TitleBlock", canvasObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {760, 110});
    Image& titlePanel = Panel(title, kPanel, Sprites::Get().pill);
    titlePanel.SetColor({kPanel.r, kPanel.g, kPanel.b, 0.88f});
    // Lets a drag that begins on the title reach the scroll area beneath it.
    titlePanel.SetRaycastTarget(false);
    Label(Node("Title", title.GetGameObject(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {-60, 0}),
          Localized("MenuLevelEditor"), 44, kInk, Text::AlignmentEnum::MiddleCenter, true);
    Label(Node("Level", title.GetGameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 8}, {-60, 0}), sceneName,
          30, kMuted, Text::AlignmentEnum::MiddleCenter);

    MenuScreen::BackButton(canvasObject, &BackToMainMenu);
    BuildEventSystem();
}

}  // namespace

// Grows a box from the start and the finish, so a level without objects still gets one, then
// widens it by each object's reach.
LevelEditorScrolling::Area LevelEditorArea(const LevelDescription& level) {
    float minX = std::min(level.playerStart.x, level.finishPos.x);
    float maxX = std::max(level.playerStart.x, level.finishPos.x);
    float minY = std::min(level.playerStart.y, level.finishPos.y);
    float maxY = std::max(level.playerStart.y, level.finishPos.y);
    for (const LevelObjectDescription& entry : level.objects) {
        // A turned piece reaches at most half its diagonal from its centre.
        const Vector2 half = entry.rotation == 0.0f
                                 ? Vector2{entry.size.x * 0.5f, entry.size.y * 0.5f}
                                 : Vector2{entry.size.Magnitude() * 0.5f, entry.size.Magnitude() * 0.5f};
        // A piece of 3 by 4 at (10, 5) reaches x 8.5 to 11.5 and y 3 to 7 unturned; turned, half
        // its diagonal is 2.5, so x 7.5 to 12.5 and y 2.5 to 7.5. The box may be roomier than a
        // turned piece needs but doesn't cut it off.
        minX = std::min(minX, entry.pos.x - half.x);
        maxX = std::max(maxX, entry.pos.x + half.x);
        minY = std::min(minY, entry.pos.y - half.y);
        maxY = std::max(maxY, entry.pos.y + half.y);
    }
    LevelEditorScrolling::Area area;
    area.minX = minX;
    area.minY = minY;
    area.width = maxX - minX;
    area.height = maxY - minY;
    return area;
}

void RegisterLevelEditorScene(Application& app) {
    app.RegisterScene(GameScenesManager::kLevelEditorSceneName, &BuildLevelEditorScene);
}

void SetLevelEditorLevel(Application& app, std::string sceneName) {
    // The name isn't checked here; one without a level file shows up as a logged error when the
    // scene is built.
    app.Statics<EditorLevel>().sceneName = std::move(sceneName);
}

}  // namespace game
