#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/data/AchievementsManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/input/InputBindings.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/CreditsController.h"
#include "game/menus/FocusFrame.h"
#include "game/menus/IntroController.h"
#include "game/menus/LanguageSelector.h"
#include "platform/anim/Animator.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "scenario/MenuGame.h"

namespace game {
namespace {

using platform::KeyCodeEnum;
using testing::MenuGame;
using testing::TestFolder;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first start fades to black for 2.3 s and opens the first level (and remembers the start);
// every later start shows the title for 2.0 s and opens the main menu.
TEST(MenuScreensTest, TheIntroOpensTheFirstLevelOnTheFirstStartAndTheMenuLater) {
    TestFolder folder("intro");
    {
        MenuGame game(folder.path, "Intro");
        auto* intro = platform::FindObjectOfType<IntroController>();
        ASSERT_NE(intro, nullptr);
        game.Seconds(2.2);
        EXPECT_EQ(game.Scene(), "Intro");
        auto* animator = platform::FindObjectOfType<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetBool("FadeToBlack"));
        game.Seconds(0.14);
        const std::string first = GameDataManager::Instance()->LevelStaticData(0, 0).SceneName();
        EXPECT_EQ(game.Scene(), first);
        EXPECT_EQ(MainGameSetup::WorldNum(), 0);
        EXPECT_EQ(MainGameSetup::LevelNum(), 0);
        EXPECT_NE(GameplayManager::Instance(), nullptr) << "the level plays";
        EXPECT_EQ(platform::StoredSettings::GetInt(IntroController::kFirstStartKey, 0), 1);
    }
    {
        MenuGame game(folder.path, "Intro");
        game.Seconds(1.92);
        EXPECT_EQ(game.Scene(), "Intro");
        EXPECT_FALSE(platform::FindObjectOfType<platform::Animator>()->GetBool("FadeToBlack"));
        game.Seconds(0.1);
        EXPECT_EQ(game.Scene(), "MainMenu");
    }
}

// Every change on the settings screen is in the settings file at once (without a quit), and a
// new start of the game reads it back: the screen shows it and the game follows it, the chosen
// language included.
TEST(MenuScreensTest, SettingsAreStoredAtOnceAndReadBackAfterARestart) {
    TestFolder folder("settings");
    {
        MenuGame game(folder.path, "Settings");
        game.Seconds(0.5);
        // Music off, then on: 0, then 0.4 whatever the slider showed.
        auto* musicSlider = static_cast<platform::Slider*>(MenuGame::Find("MusicSlider"));
        ASSERT_NE(musicSlider, nullptr);
        musicSlider->SetValue(0.9f);
        EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.9f);
        game.Tap("MusicToggle");
        EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f) << "the slider follows the toggle";
        game.Tap("MusicToggle");
        EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.4f);
        game.Tap("SoundToggle");
        EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.0f);
        game.Tap("FlipControlsToggle");
        game.Tap("GraphicsQualityToggle");
        game.Tap("GhostToggle");
        game.Tap("NextLanguage");
        const auto chosen = platform::FindObjectOfType<LanguageSelector>()->Chosen();
        EXPECT_NE(chosen, VXLocalization::LocalizationManager::CurrentLanguageCode());
        // A key for jump: the binding waits for the next key.
        game.Tap("KeyboardBinding");
        game.Key(KeyCodeEnum::J);
        EXPECT_EQ(InputBindings::KeysText(InputBindings::ActionEnum::Jump), "J");

        platform::BackgroundWriter::Current().Flush();
        const std::string file = ReadFile(platform::StoredSettings::FilePath());
        for (const char* key : {"MusicVolume", "SoundVolume", "FlipControls", "GraphicsQuality",
                                "GhostEnabled", "Language", "Bindings.Keyboard.Jump"})
            EXPECT_NE(file.find(key), std::string::npos) << key << " in " << file;
    }
    {
        MenuGame game(folder.path, "Settings");
        game.Seconds(0.5);
        EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.4f);
        EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.0f);
        EXPECT_TRUE(LocalSettings::FlipControls());
        EXPECT_EQ(LocalSettings::GraphicsQuality(), LocalSettings::GraphicsQualityEnum::Good);
        EXPECT_FALSE(LocalSettings::GhostEnabled());
        EXPECT_NE(VXLocalization::LocalizationManager::CurrentLanguageCode(),
                  VXLocalization::LanguageCode::EN)
            << "the language chosen last time";
        EXPECT_EQ(VXLocalization::LocalizationManager::CurrentLanguageCode(),
                  platform::FindObjectOfType<LanguageSelector>()->Chosen());
        auto* soundToggle = static_cast<platform::Toggle*>(MenuGame::Find("SoundToggle"));
        auto* flipToggle = static_cast<platform::Toggle*>(MenuGame::Find("FlipControlsToggle"));
        ASSERT_TRUE(soundToggle && flipToggle);
        EXPECT_FALSE(soundToggle->IsOn());
        EXPECT_TRUE(flipToggle->IsOn());
        EXPECT_EQ(InputBindings::KeysText(InputBindings::ActionEnum::Jump), "J");
        game.Tap("ResetBindingsButton");
        EXPECT_EQ(InputBindings::KeysText(InputBindings::ActionEnum::Jump), "Space / Up");
    }
}

// A pad walks the settings down their column of switches (not past them from the sound slider,
// nor up from the language to the slider) and across to the keys; the selection carries a
// frame while keys and pads steer, which a touch takes away.
TEST(MenuScreensTest, PadsWalkTheSettingsInOrderWithAFrameOnTheSelection) {
    TestFolder folder("settings-pad");
    MenuGame game(folder.path, "Settings");
    game.Seconds(0.5);
    game.Pad(platform::ControllerButtonEnum::DPadDown);  // the first press brings the selection in
    EXPECT_EQ(MenuGame::Selected(), "MusicToggle");
    const FocusFrame* frame = platform::FindObjectOfType<FocusFrame>();
    ASSERT_NE(frame, nullptr);
    game.Frames(1);
    EXPECT_TRUE(frame->Shown());
    EXPECT_EQ(frame->Around(), &MenuGame::Find("MusicToggle")->GetGameObject());

    for (const char* next : {"SoundToggle", "FlipControlsToggle", "GhostToggle", "FullScreenToggle",
                             "GraphicsQualityToggle", "NextLanguage", "HelpButton"}) {
        game.Pad(platform::ControllerButtonEnum::DPadDown);
        EXPECT_EQ(MenuGame::Selected(), next);
    }
    game.Frames(1);
    EXPECT_EQ(frame->Around(), &MenuGame::Find("HelpButton")->GetGameObject()) << "the frame follows";

    struct Move {
        const char* from;
        platform::KeyCodeEnum key;
        const char* to;
    };
    for (const Move& move :
         {Move{"SoundSlider", platform::KeyCodeEnum::DownArrow, "FlipControlsToggle"},
          Move{"PreviousLanguage", platform::KeyCodeEnum::UpArrow, "GraphicsQualityToggle"},
          Move{"MusicToggle", platform::KeyCodeEnum::LeftArrow, "MusicSlider"},
          Move{"FlipControlsToggle", platform::KeyCodeEnum::RightArrow, "KeyboardBinding"}}) {
        platform::EventSystem::Current()->SetSelectedGameObject(&MenuGame::Find(move.from)->GetGameObject());
        game.Key(move.key);
        EXPECT_EQ(MenuGame::Selected(), move.to) << "from " << move.from;
    }

    game.Input().TouchDown(0, {5, 5});  // a touch beside everything
    game.Frames(1);
    game.Input().TouchUp(0);
    game.Frames(1);
    EXPECT_FALSE(frame->Shown());
}

// Cancelling the reset changes nothing; confirming empties the progress and the achievements and
// writes the empty progress file at once.
TEST(MenuScreensTest, TheResetDialogueClearsProgressAndAchievementsAndWritesTheFile) {
    TestFolder folder("reset");
    {
        MenuGame game(folder.path, "Settings");
        GameDataManager* data = GameDataManager::Instance();
        data->SetLevelDynamicDataForCurrentPlayer(0, 0,
                                                  LevelDynamicData::LevelDynamicDataWithFinished(
                                                      *data->LevelDynamicDataForCurrentPlayer(0, 0), true));
        data->Save();
        platform::BackgroundWriter::Current().Flush();
        ASSERT_TRUE(std::filesystem::exists(GameDataManager::GameDynamicDataPath()));
        std::ofstream(folder.path / AchievementsManager::kAchievementsDynamicDataFileName) << "x";
        game.Seconds(0.5);

        game.Tap("ResetProgressButton");
        game.Seconds(0.4);
        EXPECT_NE(MenuGame::Find("ConfirmButton"), nullptr) << "the dialogue is open";
        game.Tap("CancelButton");
        EXPECT_TRUE(data->LevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());

        game.Seconds(0.4);
        game.Tap("ResetProgressButton");
        game.Seconds(0.4);
        game.Tap("ConfirmButton");
        EXPECT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());
        platform::BackgroundWriter::Current().Flush();
        EXPECT_TRUE(std::filesystem::exists(GameDataManager::GameDynamicDataPath()))
            << "written, not only deleted";
        EXPECT_FALSE(
            std::filesystem::exists(folder.path / AchievementsManager::kAchievementsDynamicDataFileName));
        game.Seconds(0.4);
        EXPECT_EQ(MenuGame::Find("ConfirmButton"), nullptr) << "the dialogue is closed";
    }
    MenuGame again(folder.path, "Settings");
    EXPECT_FALSE(GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, 0)->IsFinished());
}

// The credits are measured once their text is in: they glide down through all of it and turn.
TEST(MenuScreensTest, TheCreditsScrollThroughTheWholeText) {
    TestFolder folder("credits");
    MenuGame game(folder.path, "Credits");
    game.Seconds(0.2);
    auto* credits = platform::FindObjectOfType<CreditsController>();
    ASSERT_NE(credits, nullptr);
    EXPECT_GT(credits->ScrollHeight(), 200.0f) << "the text is taller than the view";
    const float top = credits->Position();
    EXPECT_NEAR(top, credits->ScrollHeight(), 1.0f) << "it starts at the top";
    game.Seconds(5.0);
    EXPECT_LT(credits->Position(), top - 50.0f) << "it glides down";
    float lowest = credits->Position();
    for (int i = 0; i < 120 && lowest > 0.5f; ++i) {
        game.Seconds(1.0);
        lowest = std::min(lowest, credits->Position());
    }
    EXPECT_LE(lowest, 0.5f) << "it reaches the end";
    // It slows down over 4 s (from 40 units/s at 10 units/s²) and comes back up.
    game.Seconds(8.0);
    EXPECT_GT(credits->Position(), lowest + 50.0f) << "and turns back up";
}

}  // namespace
}  // namespace game
