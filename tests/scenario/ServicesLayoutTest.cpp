// The games service's parts of the game in every shipped language at 16:9 and 2.17:1: the
// level-complete screen with its leaderboard, a level panel's leaderboard, the local service's
// own screens, the consent window and the cloud indicator. Players' names come long and wide.
//
// QUILLIBAR_KEEP_SCREENSHOTS=DIR also draws each of them in English, Japanese, German and Russian
// in a window (where one opens) and keeps the pictures in DIR.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/services/TavrinCloudStatusDisplay.h"
#include "game/services/TavrinConfig.h"
#include "game/services/TavrinSocial.h"
#include "game/services/gdpr/GdprConsentPopupWindow.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelPanelLeaderboard.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/device/games/ServiceScreens.h"
#include "platform/device/games/StoreGamesService.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/ShippedLanguages.h"
#include "scenes/GameScenes.h"
#include "scenes/LeaderboardViews.h"
#include "support/TempFolder.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;
using namespace game;

namespace {

namespace Code = VXLocalization;

// A name as wide as a name may be (32 characters), a long one with accents and a CJK one.
const std::string kWideName(32, 'W');
const std::string kLongName = "Ana-Sofía Östergård-Björnsdóttir";
const std::string kCjkName = "山田太郎山田太郎山田太郎";

GameObject* FindChild(GameObject& root, const std::string& name) {
    std::function<GameObject*(Transform&)> search = [&](Transform& t) -> GameObject* {
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (Transform* child : t.Children())
            if (GameObject* found = search(*child)) return found;
        return nullptr;
    };
    return search(root.GetTransform());
}

// The buttons under `root` whose caption leaves less than `room` on either side: a caption that
// touches the edge of its pill fits the check above yet reads as cut.
std::vector<std::string> CrampedCaptions(GameObject& root, float room = 16) {
    std::vector<std::string> cramped;
    std::function<void(Transform&)> visit = [&](Transform& t) {
        if (t.GetGameObject().GetComponent<Button>())
            for (Transform* child : t.Children())
                if (Text* caption = child->GetGameObject().GetComponent<Text>())
                    if (caption->PreferredWidth() + 2 * room >
                        t.GetGameObject().GetComponent<RectTransform>()->Width())
                        cramped.push_back(t.GetGameObject().Name() + " \"" + caption->GetText() + "\"");
        for (Transform* child : t.Children()) visit(*child);
    };
    visit(root.GetTransform());
    return cramped;
}

std::shared_ptr<const LevelDynamicData> AllObjectives(float time) {
    return std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, time);
}

// The game with a signed-in scripted service whose board of the fourth level holds the player
// between two others, in one language at one screen size; a window too when pictures are kept.
class ServicesGame {
public:
    ServicesGame(Code::LanguageCode code, int width, int height, bool window)
        : _folder("quillibar-services-layout") {
        _app = std::make_unique<Application>(
            ApplicationConfig{.seed = 0, .screenWidth = width, .screenHeight = height, .echoLog = false});
        Code::LocalizationManager::SetLanguageOverride(code);
        DataPaths::SetPersistentDataPath(_folder.Path());
        DataPaths::SetSettingsPath(_folder.Path());
        InstallGameModules(*_app);
        auto service = std::make_unique<ScriptedGamesService>();
        GamesStore& store = service->Store();
        const std::string board = TavrinConfig::Instance()->FindLeaderboard("W0L04")->googleIdentifier;
        store.ReportScore(store.UseProfile(kWideName)->id, board, 26150);
        store.ReportScore(store.UseProfile(kCjkName)->id, board, 61020);
        store.ReportScore(store.UseProfile(kLongName)->id, board, 29400);
        GamesService::Install(*_app, std::move(service));
        if (window) {
            std::string error;
            _window = testsupport::OpenTestWindow(*_app, width, height, &error);
        }
        RegisterGameScenes(*_app);
        _runner = std::make_unique<HeadlessRunner>(*_app, 0.02);
    }
    ~ServicesGame() {
        _runner.reset();
        _app.reset();
    }

    void Seconds(double seconds) {
        for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames) {
            if (_window) _window->PumpEvents();
            _app->RunFrame(0.02);
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Seconds(0.02);
        }
        return done();
    }
    void Shoot(const std::string& name) {
        if (_window) testsupport::ShootWindow(*_app, *_window, std::filesystem::path(_folder.Path()) / name);
    }

private:
    testsupport::TempFolder _folder;
    std::unique_ptr<Application> _app;
    Window* _window = nullptr;
    std::unique_ptr<HeadlessRunner> _runner;
};

TEST(ServicesLayoutTest, TheServiceScreensFitInEveryLanguageAndShape) {
    const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS");
    const bool pictures = keep && testsupport::GlTestDisplay::Get().Available();
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        ++languages;
        const bool shoot = pictures && (name == "EN" || name == "JA" || name == "DE" || name == "RU");
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            const std::string where = name + " at " + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(where);
            ServicesGame game(*code, width, height, shoot);
            // `over`: a window over the scene, which covers the scene by design; only what the
            // window shows must fit.
            auto check = [&](const std::string& screen, const GameObject* over = nullptr) {
                std::vector<LayoutIssue> issues = LayoutCheck::Run();
                if (over)
                    std::erase_if(issues, [&](const LayoutIssue& issue) {
                        for (const Transform* t = issue.object ? &issue.object->GetTransform() : nullptr; t;
                             t = t->Parent())
                            if (t == &over->GetTransform()) return false;
                        return true;
                    });
                EXPECT_TRUE(issues.empty()) << screen << ", " << where << ":\n"
                                            << LayoutCheck::Describe(issues);
                if (over)
                    EXPECT_EQ(CrampedCaptions(const_cast<GameObject&>(*over)), std::vector<std::string>{})
                        << screen << ", " << where;
                game.Shoot(screen + "-" + name + "-" + std::to_string(width) + ".png");
            };
            GameDataManager& data = *GameDataManager::Instance();
            ASSERT_TRUE(game.RunUntil([] { return TavrinSocial::IsSignedIn(); }, 50));

            // A level done in full before: its complete screen shows the board in the objectives' place.
            data.SetLevelDynamicDataForCurrentPlayer(0, 3, AllObjectives(29.4f));
            LevelCompleteSetup::Setup(0, 3, 29.4f, 20, 20, 2, 2, AllObjectives(29.4f));
            GameScenesManager::LoadScene(GameScenesManager::LevelCompleteSceneName());
            ASSERT_TRUE(game.RunUntil([] { return FindObjectOfType<LevelCompleteController>(); }, 50));
            LevelCompleteLeaderboard* complete =
                FindObjectOfType<LevelCompleteController>()->GetParts().leaderboard;
            ASSERT_TRUE(complete);
            ASSERT_TRUE(game.RunUntil(
                [&] { return complete->GetGameObject().GetComponent<CanvasGroup>()->Alpha() >= 1.0f; }, 600));
            EXPECT_EQ(std::count(complete->EveryoneTexts().names.begin(),
                                 complete->EveryoneTexts().names.end(), '\n'),
                      2)
                << "three entries";
            check("level-complete-leaderboard");

            // Its panel on the level selection, the board loaded.
            data.SetPresentedLevelDynamicDataForCurrentPlayer(0, 3, AllObjectives(29.4f));
            LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 3, false);
            GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
            Ref<LevelSelectionManager> selection = FindObjectOfType<LevelSelectionManager>();
            ASSERT_TRUE(game.RunUntil([&] { return selection && selection->InputOn(); }, 400));
            LevelPanel& panel = *selection->LevelPanels().at(3).Get();
            ASSERT_TRUE(panel.HasLeaderboard());
            auto* block = panel.GetParts().leaderboardSlot->GetComponent<LevelPanelLeaderboard>();
            ASSERT_TRUE(block);
            ASSERT_TRUE(game.RunUntil([&] { return !block->EveryoneTexts().names.empty(); }, 200));
            game.Seconds(kLevelPanelLeaderboardShowSeconds + 0.3);
            check("level-panel-leaderboard");

            // The local service's own screens over it (the scripted service only logs its views),
            // named as the game names its boards and achievements for the service, in the game's
            // words; the cloud indicator while it deletes, and the consent window.
            const GamesCatalogue& names =
                static_cast<StoreGamesService&>(GamesService::Current()).Catalogue();
            const std::string board = TavrinConfig::Instance()->FindLeaderboard("W0L04")->googleIdentifier;
            const auto boardName = std::find_if(names.leaderboards.begin(), names.leaderboards.end(),
                                                [&](const auto& entry) { return entry.first == board; });
            ASSERT_NE(boardName, names.leaderboards.end());
            EXPECT_EQ(boardName->second,
                      "I - 4  " + Code::LocalizationManager::LocalizedString(
                                      "LevelName" + data.GameStaticData().Worlds()[0].Levels()[3].LevelID()));
            ServiceScreens::ShowLeaderboard(
                boardName->second, {{1, kWideName, 26150}, {2, kLongName, 29400, true}, {3, kCjkName, 61020}},
                kLongName);
            game.Seconds(0.1);
            check("service-leaderboard", ServiceScreens::Showing());
            std::vector<ServiceScreens::AchievementRow> achievements;
            for (const auto& [id, title] : names.achievements) {
                EXPECT_FALSE(title.starts_with("AchievementTitle")) << title << " has no text";
                achievements.push_back({title, achievements.size() % 3 == 0 ? 100.0 : 62.5});
            }
            EXPECT_EQ(achievements.size(), TavrinConfig::Instance()->Achievements().size());
            ServiceScreens::ShowAchievements(achievements, kWideName);
            game.Seconds(0.1);
            check("service-achievements", ServiceScreens::Showing());
            GameObject& signIn = ServiceScreens::ShowSignIn(kWideName, [](bool) {});
            game.Seconds(0.1);
            check("service-sign-in", ServiceScreens::Showing());
            const GameObject* message = FindChild(signIn, "Message");
            ASSERT_TRUE(message);
            EXPECT_EQ(message->GetComponent<Text>()->GetText(),
                      Code::LocalizationManager::LocalizedString("ServiceSignInMessage"));
            if (*code != Code::LanguageCode::EN)
                EXPECT_NE(message->GetComponent<Text>()->GetText(), ServiceScreens::Words{}.signInMessage)
                    << "the service's screens fell back to English";
            ServiceScreens::CloseShowing();
            TavrinCloudStatusDisplay& cloud = MakeTavrinCloudStatusDisplay();
            cloud.OnGameDataDeleteStart();
            game.Seconds(0.3);
            check("cloud-status");
            cloud.Hide(true);
            // The consent window as the game opens it: in the game's language, which its table
            // must have a column of, not the first column by fallback.
            GdprConsentPopupWindow::Show("", {});
            game.Seconds(0.3);
            GdprConsentPopupWindow* consent = GdprConsentPopupWindow::Current();
            ASSERT_TRUE(consent && consent->Localization());
            EXPECT_NE(consent->Localization()->CurrentTranslatedLanguage().find(
                          "[" + GdprConsentPopupWindow::LanguageTag(*code) + "]"),
                      std::string::npos)
                << "the consent window reads " << consent->Localization()->CurrentTranslatedLanguage();
            for (const Text* label :
                 {consent->TitleLabel, consent->Message1Label, consent->Message2Label, consent->AgeLabel,
                  consent->PrivacyButtonLabel, consent->YesButtonLabel, consent->NoButtonLabel})
                EXPECT_TRUE(label && !label->GetText().empty()) << "a consent text is missing";
            check("consent", &consent->GetGameObject());
        }
    }
    EXPECT_EQ(languages, 12);
}

}  // namespace
