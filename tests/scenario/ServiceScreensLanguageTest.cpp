// The local games service's own screens as the game opens them (the main menu's achievements, a
// level's leaderboard) speak the game's language: their words, the achievements' titles and the
// board's level name come from the game's string tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameDataManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/TavrinConfig.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/device/games/ServiceScreens.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"

namespace game {
namespace {

using namespace platform;

// Every text the screen showing draws.
std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    GameObject* screen = ServiceScreens::Showing();
    if (!screen) return texts;
    std::function<void(Transform&)> visit = [&](Transform& t) {
        if (Text* text = t.GetGameObject().GetComponent<Text>()) texts.push_back(text->GetText());
        for (Transform* child : t.Children()) visit(*child);
    };
    visit(screen->GetTransform());
    return texts;
}

bool Shows(const std::string& text) {
    const std::vector<std::string> texts = ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ServiceScreensLanguageTest, TheScreensTheGameOpensAreInItsLanguage) {
    testsupport::TempFolder folder("quillibar-service-language");
    Application app(ApplicationConfig{.seed = 0, .echoLog = false});
    VXLocalization::LocalizationManager::SetLanguageOverride(VXLocalization::LanguageCode::JA);
    DataPaths::SetPersistentDataPath(folder.Path());
    DataPaths::SetSettingsPath(folder.Path());
    InstallGameModules(app);
    // As the game does: the service first, then the scenes, which describe the game to it.
    auto& service = static_cast<LocalGamesService&>(GamesService::Install(
        app, std::make_unique<LocalGamesService>(folder / LocalGamesService::kDatabaseFileName,
                                                 LocalGamesService::Limits{600, 600})));
    RegisterGameScenes(app);
    service.Authenticate(true, {});
    service.WaitForAnswers();

    service.ShowAchievementsView();
    service.WaitForAnswers();
    app.RunFrame(0.02);
    ASSERT_TRUE(ServiceScreens::Showing());
    EXPECT_TRUE(Shows("実績")) << "the kicker";
    EXPECT_TRUE(Shows("全ワールドの目標をすべて達成")) << "the first achievement's title";
    EXPECT_TRUE(Shows("0 / 13 解除"));
    EXPECT_TRUE(Shows("閉じる"));

    const LevelStaticData& level = GameDataManager::Instance()->GameStaticData().Worlds()[0].Levels()[3];
    service.ShowLeaderboardView(level.LeaderboardID());
    service.WaitForAnswers();
    app.RunFrame(0.02);
    EXPECT_TRUE(Shows("ランキング"));
    EXPECT_TRUE(Shows("I - 4  " +
                      VXLocalization::LocalizationManager::LocalizedString("LevelName" + level.LevelID())))
        << "the board is named after its level";
    EXPECT_TRUE(Shows("このランキングにはまだ記録がありません。"));
}

}  // namespace
}  // namespace game
