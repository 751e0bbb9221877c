/*
 * Drives the whole game from a test by scripting input and stepping frames, so the menus react as
 * they would to a real device. Construction builds the application, the data folder, the modules,
 * the scenes and the runner but loads no scene; the test loads one and steps before it looks for
 * elements. Elements are passed in as objects, which the branch search at the end can find by
 * name.
 */
#pragma once

// The real game headless from a menu scene: fresh application, the game's modules and scenes, a
// progress folder of its own, scripted fingers, mouse, keys and pad.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"

namespace menutest {

class MenuApp {
public:
    explicit MenuApp(const std::string& name, int width = 1920, int height = 1080) {
        folder = testsupport::MakeTempFolder("quillibar-menus-" + name);
        app = std::make_unique<platform::Application>(platform::ApplicationConfig{
            .seed = 0, .screenWidth = width, .screenHeight = height, .echoLog = false});
        // Both paths lead to the temporary folder before the modules are installed, so what these
        // load or store from then on stays within this test.
        platform::DataPaths::SetPersistentDataPath(folder.string());
        platform::DataPaths::SetSettingsPath(folder.string());
        game::InstallGameModules(*app);
        game::RegisterGameScenes(*app);
        runner = std::make_unique<platform::HeadlessRunner>(*app, 0.02);
    }
    ~MenuApp() {
        // The runner was built on the application, so it goes first. Both are reset by hand
        // because members are destroyed only after this body, which would be too late for removing
        // the folder. The error code overload keeps a failed removal from throwing out of a
        // destructor.
        runner.reset();
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    game::GameDataManager& Data() { return *game::GameDataManager::Instance(); }
    platform::ScriptedInput& Input() { return platform::InputModule::Current()->Scripted(); }
    void Step(int frames = 1) { runner->Step(frames); }
    void Seconds(double seconds) { runner->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        return runner->RunUntil(done, maxFrames);
    }
    bool InScene(const std::string& name) { return game::GameScenesManager::ActiveSceneName() == name; }

    static platform::Vector2 Centre(const platform::GameObject& object) {
        return object.GetComponent<platform::RectTransform>()->ScreenPoint();
    }
    /// A finger's tap on the element's centre.
    void Tap(const platform::GameObject& object, int finger = 3) {
        // Press and release need a frame between them, or no frame would run with the finger down.
        // The default finger is 3, apart from the id 0 that Click uses for the mouse button.
        Input().TouchDown(finger, Centre(object));
        Step();
        Input().TouchUp(finger);
        Step(2);
    }
    /// The mouse moved onto the element, then its button pressed and released there.
    void Click(const platform::GameObject& object) {
        Input().MouseMove(Centre(object));
        Step();
        Input().TouchDown(0, Centre(object));
        Step();
        Input().TouchUp(0);
        Step(2);
    }
    void Key(platform::KeyCodeEnum key) {
        Input().KeyDown(key);
        Step();
        Input().KeyUp(key);
        Step();
    }
    void Pad(platform::ControllerButtonEnum button) {
        Input().ControllerButtonDown(button);
        Step();
        Input().ControllerButtonUp(button);
        Step();
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::HeadlessRunner> runner;
};

/// The first object named `name` in the branch of `root` (depth first).
inline platform::GameObject* FindInBranch(platform::Transform& root, std::string_view name) {
    // The root itself is not compared, and a whole branch is searched before the next sibling:
    // with children A (holding an X) and X, the X inside A is returned. Whether the object is
    // active is not asked.
    for (platform::Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (platform::GameObject* found = FindInBranch(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace menutest
