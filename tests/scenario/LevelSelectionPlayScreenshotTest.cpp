/*
 * Finishes a level for real through AttemptRunner, then starts a windowed application on the same
 * data folder, so the level selection finds a finish it has not shown yet. Scripted keys, mouse
 * and pad then drive that one screen, with frames run after the input so that the game can react.
 * The steps build on each other: each input starts from the page and selection the one before left
 * behind. Page numbers, the selected object and the fit of the texts are checked, while the
 * pictures are only saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/level/Replay.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WatchBestRunPanelButton.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollPagination.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;
using namespace game;
using menutest::FindInBranch;

namespace {

struct Shape {
    int width, height;
    const char* name;
};

using Param = std::tuple<VXLocalization::LanguageCode, Shape>;

// Unlike coins and crystals, noSwitch is an objective that only the first seeded level completes
// here.
std::shared_ptr<const LevelDynamicData> Record(bool finished, float progress, bool coins, bool crystals,
                                               bool noSwitch, float time) {
    return std::make_shared<const LevelDynamicData>(finished, progress, coins, crystals, noSwitch, time);
}

Rect RectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->ScreenRect(); }

// One unit of slack on each side absorbs rounding of the layout: with the outer left edge at 100,
// an inner edge at 99.2 passes and one at 98.9 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

// Every text of the panel's branch that shows fits its own box, and the box lies within the
// panel's card: nothing is cut, nothing sticks out of the card.
void ExpectTextsInsideCard(LevelPanel& panel, const std::string& what) {
    // A panel without a "Card" object is measured against its own rectangle instead.
    GameObject* card = FindInBranch(panel.GetTransform(), "Card");
    const Rect cardRect = RectOf(card ? *card : panel.GetGameObject());
    std::vector<Text*> texts;
    // An inactive object ends the walk for its whole branch, so looks that are switched off are
    // not measured. Empty texts are passed over too. The std::function gives the lambda a name it
    // can call itself by.
    std::function<void(Transform&)> collect = [&](Transform& t) {
        if (!t.GetGameObject().ActiveInHierarchy()) return;
        if (auto* text = t.GetGameObject().GetComponent<Text>(); text && !text->GetText().empty())
            texts.push_back(text);
        for (Transform* child : t.Children()) collect(*child);
    };
    collect(panel.GetTransform());
    for (Text* text : texts) {
        // Both checks are expectations, so one bad text does not hide the others. The overflow
        // check compares the text with its box, the next one the box with the card; either can
        // fail alone.
        EXPECT_FALSE(text->Overflows()) << what << ": \"" << text->GetText() << "\" does not fit its box";
        const Rect drawn = RectOf(text->GetGameObject());
        EXPECT_TRUE(Inside(drawn, cardRect))
            << what << ": \"" << text->GetText() << "\" (" << text->GetGameObject().Name() << ") at "
            << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height
            << " outside the card at " << cardRect.x << "," << cardRect.y << " " << cardRect.width << "x"
            << cardRect.height;
    }
}

// The level selection as a player meets it right after a first finish of level 1-4, in a window,
// in English, Japanese and Russian at 16:9 and 2.17:1: the finish fills and pops in, the watch
// button comes with it, the mouse hovers and pages, the keys go down to the watch button and on
// to a locked card, the pad's A on it brings its alert. Texts stay on their cards.
// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class LevelSelectionPlayScreenshotTest : public ::testing::TestWithParam<Param> {};

TEST_P(LevelSelectionPlayScreenshotTest, APlayerPagesThroughTheLevelsWithMouseKeysAndPad) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const auto [language, shape] = GetParam();
    const std::string tag = std::string(VXLocalization::LanguageCodeName(language)) + "-" + shape.name;
    const auto folder = testsupport::MakeTempFolder("quillibar-select-play-" + tag);
    {
        // The first finish, which keeps its run.
        AttemptRunner::Options options;
        // The runner writes into the folder the application reads later, so both the finished
        // record and the kept run of level 1-4 come from disk. Nothing below sets that level's
        // current record.
        options.dataDir = folder.string();
        // Closing this scope ends the runner and its application before the windowed one is
        // created on the same folder.
        AttemptRunner keep(options, 0, 3);
        ASSERT_TRUE(keep.Begin()) << keep.Error();
        auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L04.replay");
        ASSERT_TRUE(replay.replay) << replay.error;
        keep.Play(*replay.replay);
        ASSERT_EQ(keep.Run().outcome, AttemptResult::OutcomeEnum::Finished);
    }
    Application app(ApplicationConfig{
        .seed = 0, .screenWidth = shape.width, .screenHeight = shape.height, .echoLog = false});
    VXLocalization::LocalizationManager::SetLanguageOverride(language);
    DataPaths::SetPersistentDataPath(folder.string());
    DataPaths::SetSettingsPath(folder.string());
    InstallGameModules(app);
    std::string error;
    Window* window = testsupport::OpenTestWindow(app, shape.width, shape.height, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    RegisterGameScenes(app);
    ScriptedInput& input = InputModule::Current()->Scripted();
    auto run = [&](int frames) { testsupport::RunWindowFrames(app, *window, frames); };
    auto shoot = [&](const std::string& name) {
        testsupport::ShootWindow(app, *window, folder / (name + "-" + tag + ".png"));
    };
    // Down and up each get a frame of their own, so the game sees a press and then a release, and
    // the next press starts from a released key.
    auto key = [&](KeyCodeEnum code) {
        input.KeyDown(code);
        run(1);
        input.KeyUp(code);
        run(1);
    };
    auto pad = [&](ControllerButtonEnum button) {
        input.ControllerButtonDown(button);
        run(1);
        input.ControllerButtonUp(button);
        run(1);
    };

    // Three levels finished and shown before: gold with every objective, silver with coins, and a
    // bronze without any.
    GameDataManager& data = *GameDataManager::Instance();
    auto both = [&](int level, std::shared_ptr<const LevelDynamicData> record) {
        data.SetLevelDynamicDataForCurrentPlayer(0, level, record);
        data.SetPresentedLevelDynamicDataForCurrentPlayer(0, level, record);
    };
    both(0, Record(true, 1, true, true, true, 20.0f));
    both(1, Record(true, 1, true, false, false, 31.0f));
    both(2, Record(true, 1, false, false, false, 59.0f));
    // Only the presented record is set back, to 40% and unfinished. The current one is finished,
    // and this difference is what makes the selection play the first finish for index 3.
    data.SetPresentedLevelDynamicDataForCurrentPlayer(0, 3, Record(false, 0.4f, false, false, false, 0));
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, 0, 3, true);
    GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    run(22);
    shoot("select-1-filling");
    auto* selection = FindObjectOfType<LevelSelectionManager>();
    ASSERT_NE(selection, nullptr);
    LevelPanel& finished = *selection->LevelPanels().at(3).Get();
    // The component is on the panel before the finish has been shown; whether it offers the run is
    // asked only after input is on.
    const auto* watch = finished.GetGameObject().GetComponent<WatchBestRunPanelButton>();
    ASSERT_NE(watch, nullptr);
    // Waits frame by frame for at most 600 frames, as the show has no fixed length here. The
    // assertion after it turns a timeout into a failure.
    for (int i = 0; i < 600 && !selection->InputOn(); ++i) run(1);
    ASSERT_TRUE(selection->InputOn());
    run(10);
    shoot("select-2-finished");
    EXPECT_TRUE(watch->Offered()) << "the new run can be watched at once";
    ExpectTextsInsideCard(finished, "the finished card");

    // Keys: back a page to the finished card, down to its watch button and up to the row again.
    ScrollPagination& pages = *selection->GetParts().scrollPagination;
    // After the show the row rests on the level that follows, so this is page 4. The left key
    // leads to 3, the arrow click back to 4 and the right key on to 5, which is before + 1.
    const int before = pages.CurrentPage();
    key(KeyCodeEnum::LeftArrow);
    run(40);
    ASSERT_EQ(pages.CurrentPage(), 3) << "the keys page";
    shoot("select-3-finished-front");
    ExpectTextsInsideCard(finished, "the finished card in front");
    // Up to three presses are allowed, because other selectable objects may lie between the row
    // and the button. The loop stops as soon as the button is selected, so it is not stepped past.
    for (int i = 0;
         i < 3 && EventSystem::Current()->CurrentSelectedGameObject() != &watch->GetButton()->GetGameObject();
         ++i)
        key(KeyCodeEnum::DownArrow);
    run(10);
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), &watch->GetButton()->GetGameObject())
        << "the keys reach the watch button";
    shoot("select-4-keys-watch");
    key(KeyCodeEnum::UpArrow);

    // The mouse over the watch button, then on the right arrow: the next page; the keys go on
    // paging from there.
    input.MouseMove(RectOf(watch->GetButton()->GetGameObject()).Center());
    run(10);
    shoot("select-5-hover-watch");
    GameObject* right = nullptr;
    // The arrow is found by its object's name among all buttons, and a null result stops the test
    // before its rectangle is read.
    for (Button* button : FindObjectsOfType<Button>())
        if (button->GetGameObject().Name() == "RightButton") right = &button->GetGameObject();
    ASSERT_NE(right, nullptr);
    const Vector2 arrow = RectOf(*right).Center();
    // The pointer reaches the arrow a frame before the press, and press and release fall in
    // separate frames, so they arrive as one click. The 40 frames after it let the row finish
    // scrolling before the page is read.
    input.MouseMove(arrow);
    run(1);
    input.TouchDown(0, arrow);
    run(1);
    input.TouchUp(0);
    run(40);
    EXPECT_EQ(pages.CurrentPage(), before) << "the arrow pages";
    // The mouse is taken off the window first, so that the following page turn comes from the key
    // alone.
    input.MouseLeave();
    key(KeyCodeEnum::RightArrow);
    run(40);
    EXPECT_EQ(pages.CurrentPage(), before + 1) << "the keys page after the mouse";
    shoot("select-6-next-page");
    ExpectTextsInsideCard(*selection->LevelPanels().at(static_cast<std::size_t>(pages.CurrentPage())).Get(),
                          "the card after it");

    // The pad: right to the first locked card, and A on it.
    int locked = -1;
    // The lock's own active flag is read, not its state in the hierarchy, since panels far from
    // the centre are detached from it.
    for (std::size_t i = 0; i < selection->LevelPanels().size(); ++i)
        if (const Button* lock = selection->LevelPanels()[i]->GetParts().lockedButton;
            lock && lock->GetGameObject().ActiveSelf()) {
            locked = static_cast<int>(i);
            break;
        }
    ASSERT_GE(locked, 0);
    // Each press must move exactly one page, or the assertion ends the test; a pad that does
    // nothing therefore cannot keep the loop going. From page 5 to a lock on page 6 takes one
    // press, and none if the lock is already in front.
    while (pages.CurrentPage() < locked) {
        const int page = pages.CurrentPage();
        pad(ControllerButtonEnum::DPadRight);
        run(40);
        ASSERT_EQ(pages.CurrentPage(), page + 1) << "the pad pages";
    }
    shoot("select-7-locked");
    ExpectTextsInsideCard(*selection->LevelPanels().at(static_cast<std::size_t>(locked)).Get(),
                          "the locked card");
    pad(ControllerButtonEnum::South);
    run(30);
    // Either alert will do: one speaks of missing objectives, the other of unfinished levels, and
    // the check does not depend on which of them this level lacks.
    const bool alerted = selection->GetParts().needQuillibarsToUnlockAlert->IsShown() ||
                         selection->GetParts().simpleUnlockAlert->IsShown();
    EXPECT_TRUE(alerted) << "A on a locked card says what it lacks";
    shoot("select-8-locked-alert");
    std::filesystem::remove_all(folder);
}

// Three languages by two shapes make six runs, each with its own folder through the tag.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, LevelSelectionPlayScreenshotTest,
    ::testing::Combine(::testing::Values(VXLocalization::LanguageCode::EN, VXLocalization::LanguageCode::JA,
                                         VXLocalization::LanguageCode::RU),
                       ::testing::Values(Shape{1280, 720, "16x9"}, Shape{1562, 720, "217x100"})),
    [](const auto& info) {
        // The name is built from the same two parts as the tag, joined by an underscore because
        // GoogleTest does not accept a hyphen.
        return std::string(VXLocalization::LanguageCodeName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

}  // namespace
