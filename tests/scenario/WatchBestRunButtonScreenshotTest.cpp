// The level-complete screen of a level with a kept best run and all its objectives done before:
// "Watch best run" beside the leaderboard that takes the objectives' place, in English and
// Japanese at 16:9 and 2.17:1.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MenuApp.h"
#include "game/bestrun/BestRunFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/LevelCompleteController.h"
#include "game/services/TavrinConfig.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelCompleteSetup.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;
using namespace game;
using menutest::FindInBranch;

namespace {

// The name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, hence "16x9" and not "16:9".
struct Shape {
    int width, height;
    const char* name;
};

using Param = std::tuple<VXLocalization::LanguageCode, Shape>;

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one from 10 to 20 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A kept run of the fourth level as it is now: enough for the screen to offer it.
void KeepARun(float time) {
    // The hash is taken from the level as it is at this moment and stored in both the replay and
    // the track, which ties the run to this state of the level.
    const std::optional<uint64_t> hash = BestRunFiles::CurrentLevelHash("W0L04");
    ASSERT_TRUE(hash);
    KeptRun run;
    run.replay.kept = Replay::KeptRun{"W0L04", time, *hash};
    run.track.levelHash = *hash;
    run.track.time = time;
    run.track.samples.resize(2);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(BestRunFiles::Save(run));
    // Flushed here so that the run is on disk before the level-complete scene is loaded and looks
    // for it.
    BackgroundWriter::Current().Flush();
}

class WatchBestRunButtonScreenshotTest : public ::testing::TestWithParam<Param> {};

TEST_P(WatchBestRunButtonScreenshotTest, TheButtonSitsClearOfTheLeaderboardAndTheResults) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const auto [language, shape] = GetParam();
    // Language and shape together keep the folder and the picture of each combination apart.
    const std::string tag = std::string(VXLocalization::LanguageCodeName(language)) + "-" + shape.name;
    const testsupport::TempFolder folder("quillibar-watch-button-" + tag);
    Application app(ApplicationConfig{
        .seed = 0, .screenWidth = shape.width, .screenHeight = shape.height, .echoLog = false});
    VXLocalization::LocalizationManager::SetLanguageOverride(language);
    // Both paths are set before the modules are installed, so the game starts on the test's own
    // folder and not on a player's data.
    DataPaths::SetPersistentDataPath(folder.Path());
    DataPaths::SetSettingsPath(folder.Path());
    InstallGameModules(app);
    // Signed in, with others on the level's board, so the leaderboard takes the objectives' place.
    auto service = std::make_unique<ScriptedGamesService>();
    // The board is filled while the test still owns the service; ownership goes to the application
    // with the Install call below.
    GamesStore& store = service->Store();
    const std::string board = TavrinConfig::Instance()->FindLeaderboard("W0L04")->googleIdentifier;
    // Scores are in thousandths of a second: the local player's 29400 is the 29.4 seconds of the
    // kept run, and lies between the other two times.
    store.ReportScore(store.UseProfile("Zed")->id, board, 26150);
    store.ReportScore(store.UseProfile("Ada Lovelace")->id, board, 31020);
    store.ReportScore(store.UseProfile("Local Player")->id, board, 29400);
    GamesService::Install(app, std::move(service));
    std::string error;
    Window* window = testsupport::OpenTestWindow(app, shape.width, shape.height, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    RegisterGameScenes(app);
    KeepARun(29.4f);

    // A new best short of gold, so the results show their tallest, with the next medal's row.
    auto old = std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, 31.0f);
    // World and level count from zero, so 0 and 3 mean the level named W0L04. The values equal
    // those of `old` except for the time, 29.4 seconds after 31.0, which makes this run the better
    // one.
    GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
        0, 3, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, 29.4f));
    // The setup has to be filled in before the scene is loaded. It carries the old data along,
    // because the stored data already holds the new time.
    LevelCompleteSetup::Setup(0, 3, 29.4f, 20, 20, 2, 2, old);
    GameScenesManager::LoadScene(GameScenesManager::LevelCompleteSceneName());
    // The frames let the screen finish opening; the leaderboard's alpha is later expected to be
    // fully 1, which a fade still under way would fail.
    testsupport::RunWindowFrames(app, *window, 420);
    LevelCompleteController* complete = FindObjectOfType<LevelCompleteController>();
    ASSERT_NE(complete, nullptr);
    // Taken before the checks, so the picture is written even when one of them ends the test.
    testsupport::ShootWindow(app, *window,
                             std::filesystem::path(folder.Path()) / ("watch-button-" + tag + ".png"));

    GameObject* watch = FindInBranch(complete->GetTransform(), "WatchBestRun");
    ASSERT_NE(watch, nullptr);
    // Finding "WatchBestRun" is not enough to show that the run is offered: its "Button" child
    // must exist and be active along with all its parents.
    ASSERT_TRUE(watch->GetTransform().Find("Button") &&
                watch->GetTransform().Find("Button")->GetGameObject().ActiveInHierarchy())
        << "offered";
    LevelCompleteLeaderboard* leaderboard = complete->GetParts().leaderboard;
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_FLOAT_EQ(leaderboard->GetGameObject().GetComponent<CanvasGroup>()->Alpha(), 1.0f)
        << "the leaderboard shows";
    const Rect button = watch->GetComponent<RectTransform>()->ScreenRect();
    // Each part is looked up under the level-complete screen, so an object of the same name
    // elsewhere cannot be measured by mistake.
    for (const char* other : {"Results", "Buttons", "LevelName"}) {
        GameObject* part = FindInBranch(complete->GetTransform(), other);
        ASSERT_NE(part, nullptr) << other;
        EXPECT_FALSE(Overlap(button, part->GetComponent<RectTransform>()->ScreenRect())) << other;
    }
    EXPECT_FALSE(Overlap(button, leaderboard->GetGameObject().GetComponent<RectTransform>()->ScreenRect()))
        << "the leaderboard";
    // The button and its texts fit and show whole (the rest of the card is checked elsewhere).
    std::vector<LayoutIssue> issues = LayoutCheck::Run();
    // Walks from the object of each issue up through its parents and keeps the issue only if it
    // meets the watch button on the way. An issue without an object starts at null and is dropped.
    std::erase_if(issues, [&](const LayoutIssue& issue) {
        for (const Transform* t = issue.object ? &issue.object->GetTransform() : nullptr; t; t = t->Parent())
            if (t == &watch->GetTransform()) return false;
        return true;
    });
    EXPECT_TRUE(issues.empty()) << LayoutCheck::Describe(issues);
}

// Two languages by three shapes give six tests. The widest shape is 1562 by 720, which is about
// 2.17:1.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, WatchBestRunButtonScreenshotTest,
    ::testing::Combine(::testing::Values(VXLocalization::LanguageCode::EN, VXLocalization::LanguageCode::JA),
                       ::testing::Values(Shape{1280, 720, "16x9"}, Shape{1562, 720, "217x100"},
                                         Shape{1024, 768, "4x3"})),
    [](const auto& info) {
        return std::string(VXLocalization::LanguageCodeName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

}  // namespace
