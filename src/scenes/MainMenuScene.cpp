/*
 * Builds the main menu: the shared screen from MenuScreen::Build, a character standing before the
 * camera, and a column of buttons that mostly call the MainMenuManager. The parts returned by
 * MenuScreen::Build are used throughout, and MenuScreen::Finish closes the work once the manager
 * has its parts and the first selection is set. The buttons take their heights from one running
 * value, so the order in which they are created is their order on the screen.
 */
#include "game/flow/GameScenesManager.h"
#include "game/gameplay/PlayerColor.h"
#include "game/menus/MainMenuCharacterController.h"
#include "game/menus/MainMenuManager.h"
#include "game/visuals/PlayerLook.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MainMenuServiceRow.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreen.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

// The runner on its board at the right of the screen, turned a little towards the player.
void BuildCharacter() {
    // The stage carries the colour and the turn, and the character is its child, so the turn
    // applies to the whole figure without touching the character's own transform. The controller
    // comes last because it needs the animator that BuildStandingCharacter returns.
    GameObject& stage = GameObject::Create("MainMenuCharacter");
    stage.GetTransform().SetPosition({0, 0, 0});
    stage.GetTransform().SetLocalEulerAngles({0, 125, 0});
    PlayerColor& color = stage.AddComponent<PlayerColor>();
    GameObject& character = GameObject::Create("Character", &stage);
    Animator& animator = BuildStandingCharacter(character, color);
    character.AddComponent<MainMenuCharacterController>().SetParts(&color, &animator);
}

}  // namespace

void BuildMainMenuScene(Scene&) {
    MenuScreen::Parts parts = MenuScreen::Build("MainMenu");
    // The character's camera: the menu's background colour behind it, the runner to the right.
    if (Camera* camera = FindObjectOfType<Camera>()) {
        // The character stands at x = 0, so a camera 0.95 to its left shows it right of the
        // middle, away from the buttons.
        camera->GetTransform().SetPosition({-0.95f, 0.55f, -2.6f});
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(50.0f);
        camera->SetFieldOfView(40.0f);
    }
    BuildCharacter();

    GameObject& screen = *parts.screen;
    MainMenuManager& manager = screen.AddComponent<MainMenuManager>();

    RectTransform& title = Node("TitleBlock", screen, {0, 1}, {0, 1}, {0, 1}, {140, -90}, {900, 260});
    // White leaves the picture's own colours as they are. The quill is 180 wide and the name
    // starts at 200, which leaves a gap of 20.
    Picture(Node("Quill", title.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {180, 180}),
            "quill.png", {1, 1, 1, 1});
    Label(Node("Name", title.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-200, 0}),
          Localized("GameTitle"), 130, kInk, Text::AlignmentEnum::MiddleLeft, true);

    RectTransform& column = Node("Buttons", screen, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {140, -90}, {640, 620});
    GameObject& buttons = column.GetGameObject();
    // With the editor's button the rows close up, so the last one stays clear of the bottom.
    const bool editorShown = Application::Current().HasScene(GameScenesManager::kLevelEditorSceneName);
    // The gap between rows is 105 - 90 = 15 with the editor's button and 120 - 100 = 20 without
    // it.
    const float rowStep = editorShown ? 105 : 120, rowHeight = editorShown ? 90 : 100;
    float y = editorShown ? 215 : 230;
    // Returns the current height and then moves down by `step`, so a step is the distance to the
    // row below. Without the editor the rows fall at 230, 80, -40, -160 and -280; with it at 215,
    // 65, -40, -145, -250 and -355.
    auto next = [&y](float step) {
        const float at = y;
        y -= step;
        return at;
    };
    Button& start = MenuScreen::LabelButton(buttons, "StartButton", {0, next(150)}, {640, 130},
                                            Localized("MenuPlay"), "icon_play.png", kAccent, 56);
    Button& settings =
        MenuScreen::LabelButton(buttons, "SettingsButton", {0, next(rowStep)}, {640, rowHeight},
                                Localized("MenuSettings"), "icon_settings.png", kPanel);
    Button& gameCenter =
        MenuScreen::LabelButton(buttons, "GameCenterButton", {0, next(rowStep)}, {640, rowHeight},
                                Localized("MenuAchievements"), "icon_trophy.png", kPanel);
    // The handlers hold the manager by reference, and the manager keeps their subscriptions.
    manager.KeepSubscription(start.OnClick().Subscribe([&manager] { manager.StartButtonPressed(); }));
    manager.KeepSubscription(settings.OnClick().Subscribe([&manager] { manager.SettingsButtonPressed(); }));
    manager.KeepSubscription(
        gameCenter.OnClick().Subscribe([&manager] { manager.GameCenterButtonPressed(); }));
    // The row takes its step only inside this branch, so no empty place remains when the editor is
    // absent.
    if (editorShown) {
        Button& editor =
            MenuScreen::LabelButton(buttons, "LevelEditorButton", {0, next(rowStep)}, {640, rowHeight},
                                    Localized("MenuLevelEditor"), "icon_editor.png", kPanel);
        manager.KeepSubscription(
            editor.OnClick().Subscribe([&manager] { manager.LevelEditorButtonPressed(); }));
    }
    // The games service's row: who is signed in, or a way to sign in.
    BuildMainMenuServiceRow(Node("ServiceButtons", buttons, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, next(rowStep)}, {640, rowHeight})
                                .GetGameObject());
    // This must stay the last call to `next` for the button to be at the bottom.
    Button& quit = MenuScreen::LabelButton(buttons, "QuitButton", {0, next(rowStep)}, {640, rowHeight},
                                           Localized("MenuQuit"), "icon_close.png", kRow);
    manager.KeepSubscription(quit.OnClick().Subscribe([] { Application::Current().Quit(); }));

    manager.SetParts(parts.animator, &gameCenter);
    // Selection starts on the play button, so a keyboard or controller has a place to move from.
    parts.events->SetFirstSelectedGameObject(&start.GetGameObject());
    MenuScreen::Finish(parts);
}

}  // namespace game
