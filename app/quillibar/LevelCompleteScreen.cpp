/*
 * Shows the result of a finished level and then moves on to the next one. Build fills a scene with
 * a camera and the screen's object. Start turns the figures held in LevelCompleteSetup into
 * finished strings, which LateUpdate draws again each frame. Update watches the clock and the
 * input, and calls GoOn once, which picks the next level from MainGameSetup and loads its scene.
 */
#include "LevelCompleteScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/LevelCompleteSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenOverlay.h"

namespace game {

namespace {

std::string FormatTime(float seconds) {
    const int total = static_cast<int>(std::lround(std::fabs(seconds) * 1000.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%02d.%03d", seconds < 0 ? "-" : "", total / 60000,
                  (total / 1000) % 60, total % 1000);
    return text;
}

using VXLocalization::LocalizationManager;

std::string MedalName(Medal::MedalTypeEnum medal) {
    switch (medal) {
        case Medal::MedalTypeEnum::Gold:
            return LocalizationManager::LocalizedString("MedalGold");
        case Medal::MedalTypeEnum::Silver:
            return LocalizationManager::LocalizedString("MedalSilver");
        case Medal::MedalTypeEnum::Bronze:
            return LocalizationManager::LocalizedString("MedalBronze");
        case Medal::MedalTypeEnum::None:
            // Leaves the switch, so None and a value outside the enum share the "MedalNone" text
            // below.
            break;
    }
    return LocalizationManager::LocalizedString("MedalNone");
}

}  // namespace

void LevelCompleteScreen::Build(platform::Scene& scene) {
    platform::GameObject& cameraObject = scene.CreateObject("LevelCompleteCamera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetClearFlags(platform::Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor({0.09f, 0.11f, 0.2f, 1.0f});
    scene.CreateObject("LevelComplete").AddComponent<LevelCompleteScreen>();
}

void LevelCompleteScreen::Start() {
    const float time = LevelCompleteSetup::IsSet() ? LevelCompleteSetup::Time() : 0.0f;
    // The texts are built once here, so a language change while the screen is up would not reach
    // them.
    _time =
        LocalizationManager::Format(LocalizationManager::LocalizedString("TimeLabel"), {FormatTime(time)});
    _title = LocalizationManager::LocalizedString("LevelComplete");
    _hint = LocalizationManager::LocalizedString("NextLevelHint");
    // Title and medal start with general texts, which stay when the game data is absent or the
    // level numbers are out of range.
    _medal = MedalName(Medal::MedalTypeEnum::None);
    if (GameDataManager* data = GameDataManager::Instance(); data && LevelCompleteSetup::IsSet()) {
        const int world = LevelCompleteSetup::WorldNum(), level = LevelCompleteSetup::LevelNum();
        // The world is checked first because the level's bound is read from that world's data.
        if (world >= 0 && world < data->NumberOfWorlds() && level >= 0 &&
            level < data->WorldStaticData(world).NumberOfLevels()) {
            const LevelStaticData& statics = data->LevelStaticData(world, level);
            _title = LocalizationManager::Format(
                LocalizationManager::LocalizedString("LevelNameComplete"),
                {LocalizationManager::LocalizedString("LevelName" + statics.LevelID())});
            _medal = MedalName(statics.MedalTypeForTime(time));
        }
    }
    // Without a result _pickups is left untouched, and LateUpdate leaves the line out when it is
    // empty.
    if (LevelCompleteSetup::IsSet()) {
        using std::to_string;
        _pickups = LocalizationManager::Format(
            LocalizationManager::LocalizedString("PickupCounts"),
            {to_string(LevelCompleteSetup::PickedCoinsCount()), to_string(LevelCompleteSetup::TotalCoins()),
             to_string(LevelCompleteSetup::PickedCrystalsCount()),
             to_string(LevelCompleteSetup::TotalCrystals())});
    }
}

void LevelCompleteScreen::Update() {
    // Unscaled time keeps the screen running even if the level left the time scale at zero.
    _elapsed += platform::Time::UnscaledDeltaTime();
    if (_leaving) return;
    using platform::Input::GetKeyDown;
    // A press counts only in the frame it begins and only after kFirstInputSeconds; an earlier one
    // is dropped, not kept for later.
    const bool pressed =
        _elapsed >= kFirstInputSeconds &&
        ((platform::Input::TouchCount() > 0 &&
          platform::Input::GetTouch(0).phase == platform::TouchPhaseEnum::Began) ||
         GetKeyDown(platform::KeyCodeEnum::Space) || GetKeyDown(platform::KeyCodeEnum::Return) ||
         platform::Input::GetControllerButtonDown(platform::ControllerButtonEnum::South));
    if (pressed || _elapsed >= kShowSeconds) GoOn();
}

void LevelCompleteScreen::LateUpdate() {
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    // Sizes follow the height alone: at 1080 pixels a unit is 60 and a full-size title 84.
    const float unit = h / 18.0f;
    using platform::ScreenOverlay::DrawText;
    using platform::ScreenOverlay::TextAlignEnum;
    platform::ScreenOverlay::DrawRect({w * 0.2f, h * 0.22f, w * 0.6f, h * 0.56f}, {0.0f, 0.0f, 0.0f, 0.35f});
    // A long title (a long level name, a long language) gets smaller so that it stays on the panel.
    int characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts
    // once.
    for (char c : _title) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Up to 20 characters keep full size and 40 get half; the lower bound of 1 avoids dividing by
    // zero for an empty title.
    const float titleSize = unit * 1.4f * std::min(1.0f, 20.0f / static_cast<float>(std::max(characters, 1)));
    DrawText(_title, {w * 0.5f, h * 0.66f}, titleSize, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlignEnum::Center);
    DrawText(_time, {w * 0.5f, h * 0.54f}, unit, {0.9f, 0.95f, 1.0f, 1.0f}, TextAlignEnum::Center);
    DrawText(_medal, {w * 0.5f, h * 0.45f}, unit, {1.0f, 0.84f, 0.35f, 1.0f}, TextAlignEnum::Center);
    if (!_pickups.empty())
        DrawText(_pickups, {w * 0.5f, h * 0.36f}, unit * 0.7f, {0.8f, 0.85f, 0.9f, 1.0f},
                 TextAlignEnum::Center);
    DrawText(_hint, {w * 0.5f, h * 0.26f}, unit * 0.5f, {0.7f, 0.75f, 0.8f, 1.0f}, TextAlignEnum::Center);
}

void LevelCompleteScreen::GoOn() {
    // Set before anything else, so Update cannot call this again while the load is under way.
    _leaving = true;
    GameDataManager* data = GameDataManager::Instance();
    if (!data || data->NumberOfWorlds() == 0) return;
    int world = MainGameSetup::WorldNum();
    if (world < 0 || world >= data->NumberOfWorlds()) world = 0;
    int level = MainGameSetup::LevelNum() + 1;
    // Past the last level it wraps within the same world: with 10 levels, 9 becomes 10 and then 0.
    if (level >= data->WorldStaticData(world).NumberOfLevels()) level = 0;
    // Stores the choice that the next GoOn counts on from.
    MainGameSetup::Setup(world, level);
    GameScenesManager::LoadScene(data->LevelStaticData(world, level).SceneName());
}

}  // namespace game
