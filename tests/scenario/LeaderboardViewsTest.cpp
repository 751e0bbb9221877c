/*
 * Checks the leaderboard texts on their own and then the two leaderboard views against a scripted
 * games service, with no network involved. The fixture fills the service's store with scores, and
 * a test signs in, builds a view on the shared canvas, requests a board and steps frames until the
 * answer has arrived. Results are read from the view's texts, its animator parameters and its
 * button colours. Both views follow one stored scope setting, so a press in one has to show in the
 * other.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/services/TavrinHelper.h"
#include "game/services/TavrinSocial.h"
#include "game/ui/LeaderboardTexts.h"
#include "game/ui/LeaderboardsManager.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelPanelLeaderboard.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LeaderboardViews.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(LeaderboardTexts, NamesAndTimesOfAList) {
    struct Case {
        const char* score;
        const char* shown;
    };
    // Plain digits are milliseconds: 123456 is 123.456 s and becomes 1:23.456. The seven-digit
    // string, a time that is already formatted and the empty string come back unchanged.
    const Case times[] = {{"123", "0:00.123"},
                          {"1234", "0:01.234"},
                          {"12345", "0:12.345"},
                          {"123456", "1:23.456"},
                          {"1234567", "1234567"},
                          {"1:05.432", "1:05.432"},
                          {"", ""}};
    for (const Case& c : times)
        EXPECT_EQ(LeaderboardTexts::FormatAndroidScoreTime(c.score), c.shown) << c.score;

    std::vector<GPGScore> list(3);
    list[0].rank = 1;
    list[0].displayName = "Ann";
    list[0].formattedScore = "26650";
    list[1].rank = 2;
    list[1].displayName = std::string(30, 'b');
    list[1].formattedScore = "1:05.004";
    list[2].rank = 3;
    list[2].displayName = std::string(24, 'c') + "\xC3\xA9\xC3\xA9";  // 26 characters, the 25th is two bytes
    list[2].formattedScore = "999";
    const LeaderboardListTexts texts = LeaderboardTexts::CreateNamesAndScores(&list);
    // Names are cut at 25 characters, not bytes. The third keeps its 24 c's and one whole two-byte
    // character, 26 bytes in all; a cut at 25 bytes would split that character and leave invalid
    // UTF-8.
    EXPECT_EQ(texts.names,
              "1 - Ann\n2 - " + std::string(25, 'b') + "\n3 - " + std::string(24, 'c') + "\xC3\xA9");
    EXPECT_EQ(texts.times, "0:26.650\n1:05.004\n0:00.999");
    // A null list is allowed and gives two empty texts.
    const LeaderboardListTexts none = LeaderboardTexts::CreateNamesAndScores(nullptr);
    EXPECT_TRUE(none.names.empty() && none.times.empty());
}

// A signed-in scripted service with two players on "board" and the views on a canvas.
class LeaderboardViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer that ends in them.
        std::string pattern = (fs::temp_directory_path() / "quillibar-boardviews-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        platform::DataPaths::SetPersistentDataPath(_folder.string());
        platform::DataPaths::SetSettingsPath(_folder.string());
        // Install takes ownership, and _service only borrows the object. The cast holds because
        // the service installed is the one created on this line.
        _service = &static_cast<platform::ScriptedGamesService&>(
            platform::GamesService::Install(_app, std::make_unique<platform::ScriptedGamesService>()));
        RunTavrinStartupHooks();
        platform::GamesStore& store = _service->Store();
        // UseProfile also switches the current player, so each score is reported under the profile
        // it names. "board" gets Zed with 20000 and Local Player with 26650; Amy is only on
        // "other", which lets a test tell the two boards apart.
        store.ReportScore(store.UseProfile("Zed")->id, "board", 20000);
        store.ReportScore(store.UseProfile("Local Player")->id, "board", 26650);
        store.ReportScore(store.UseProfile("Amy")->id, "other", 31000);
        // Amy was the last profile used, so Local Player has to be chosen again before a test
        // signs in.
        store.UseProfile("Local Player");
        _canvas = &platform::GameObject::Create("Canvas");
        _canvas->AddComponent<platform::RectTransform>();
        _canvas->AddComponent<platform::Canvas>();
    }
    void TearDown() override {
        // Pending writes must finish before the folder is deleted, or they could still land in it.
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        platform::BackgroundWriter::Current().Flush();  // the scope setting is being written
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    // Automatic sign-in is switched off so that the explicit Authenticate call is what signs in;
    // its outcome is ready after one frame. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void SignIn() {
        TavrinSocial::SetShouldAutoSignIn(false);
        TavrinSocial::Initialize(std::make_shared<TavrinSocialGoogleImplementation>(false));
        TavrinSocial::Authenticate(std::function<void(bool)>());
        Frames(1);
        ASSERT_TRUE(TavrinSocial::IsSignedIn());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app.RunFrame(0.02);
    }
    // Builds the view in a slot of 420 by 110 at the centre of the canvas and runs one frame, so a
    // test receives a view that has already been through a frame.
    LevelPanelLeaderboard& Panel() {
        platform::GameObject& slot = platform::GameObject::Create("Leaderboard", _canvas);
        slot.AddComponent<platform::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                         {420, 110});
        LevelPanelLeaderboard& view = BuildLevelPanelLeaderboard(slot);
        Frames(1);
        return view;
    }
    // The text of the view's "Names" object, wherever it sits below the view.
    static std::string Names(platform::Component& view) {
        for (platform::Text* text : view.GetGameObject().GetComponentsInChildren<platform::Text>(true))
            if (text->GetGameObject().Name() == "Names") return text->GetText();
        return "<none>";
    }

    // Constructed with the fixture, before SetUp runs, because installing the service needs it;
    // each test gets its own.
    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    fs::path _folder;
    platform::ScriptedGamesService* _service = nullptr;
    platform::GameObject* _canvas = nullptr;
};

// Loading shows the loading state, the answer the texts and the show animation, which turns the
// animator off at its end; only the answer for the last requested id is shown.
TEST_F(LeaderboardViewsTest, PanelShowsTheLastRequestedBoard) {
    SignIn();
    LevelPanelLeaderboard& view = Panel();
    platform::Animator& animator = *view.GetGameObject().GetComponent<platform::Animator>();
    EXPECT_FALSE(animator.Enabled());
    // No frame runs between the two requests, so the first is still unanswered when the second
    // replaces it.
    view.LoadLeaderboardData("other", false);
    view.LoadLeaderboardData("board", false);
    EXPECT_EQ(view.LeaderdoardID(), "board");
    EXPECT_TRUE(animator.Enabled());
    EXPECT_TRUE(animator.GetBool(LevelPanelLeaderboard::kLoadingParameter));
    Frames(4);
    EXPECT_EQ(view.EveryoneTexts().names, "1 - Zed\n2 - Local Player")
        << "the answer for \"other\" is dropped";
    EXPECT_EQ(view.EveryoneTexts().times, "0:20.000\n0:26.650");
    EXPECT_FALSE(animator.GetBool(LevelPanelLeaderboard::kLoadingParameter));
    EXPECT_TRUE(animator.GetBool(LevelPanelLeaderboard::kShowParameter));
    // The cast drops any fraction of a frame, and the 5 extra frames, 0.1 s, make up for that and
    // leave some margin.
    Frames(static_cast<int>(kLevelPanelLeaderboardShowSeconds / 0.02f) + 5);
    EXPECT_FALSE(animator.Enabled()) << "the show animation ended";
    platform::Transform* content = view.GetGameObject().GetTransform().Find("Content");
    // The animator is off by now, so full opacity has to be the value the animation left behind.
    EXPECT_FLOAT_EQ(content->GetGameObject().GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(Names(view), "1 - Zed\n2 - Local Player");
}

// Not signed in: the loading state goes off and nothing shows. From the cache only with nothing
// cached: the block stays as it was.
TEST_F(LeaderboardViewsTest, PanelWithoutSignInOrCacheShowsNothing) {
    LevelPanelLeaderboard& view = Panel();
    platform::Animator& animator = *view.GetGameObject().GetComponent<platform::Animator>();
    view.LoadLeaderboardData("board", false);
    // Checked without running a frame: a request made while signed out must end its loading state
    // at once.
    EXPECT_FALSE(animator.Enabled());
    EXPECT_FALSE(animator.GetBool(LevelPanelLeaderboard::kShowParameter));
    SignIn();
    view.LoadLeaderboardData("board", true);
    Frames(5);
    EXPECT_FALSE(animator.GetBool(LevelPanelLeaderboard::kLoadingParameter));
    EXPECT_FALSE(animator.GetBool(LevelPanelLeaderboard::kShowParameter));
    EXPECT_EQ(Names(view), "");
    // The service is new for this test, so the zero covers both loads above: neither the
    // signed-out one nor the cache-only one reached it.
    EXPECT_EQ(_service->RequestCount("LoadScores"), 0u);
}

// A scope press is stored and every view follows it: the chosen button at full opacity, the
// other at 30 %, and the same entries (both lists are one list).
TEST_F(LeaderboardViewsTest, ScopeChangesReachEveryView) {
    SignIn();
    LevelPanelLeaderboard& panel = Panel();
    LevelCompleteLeaderboard& complete = BuildLevelCompleteLeaderboard(*_canvas, {0, -300}, {760, 230});
    Frames(1);
    bool answered = false;
    // The callback writes to a local by reference, so the answer has to arrive before the test
    // returns; the four frames below allow for it.
    complete.LoadLeaderboardData("board", false, [&](bool success) { answered = success; });
    panel.LoadLeaderboardData("board", false);
    Frames(4);
    ASSERT_TRUE(answered);
    // The name must be found directly from the view, since the result is used unchecked. Inactive
    // objects are found too, as the hidden friends button shows.
    const auto button = [](platform::Component& view, const char* name) {
        return view.GetGameObject()
            .GetTransform()
            .Find(name)
            ->GetGameObject()
            .GetComponent<platform::Button>();
    };
    for (platform::Component* view :
         {static_cast<platform::Component*>(&panel), static_cast<platform::Component*>(&complete)}) {
        EXPECT_FALSE(button(*view, "FriendsButton")->GetGameObject().ActiveSelf()) << "hidden";
        // Friends is the stored default although its button is hidden, so the opacities start out
        // the opposite way round from those after the press.
        EXPECT_FLOAT_EQ(button(*view, "FriendsButton")->Colors().normalColor.a, 1.0f) << "friends by default";
        EXPECT_FLOAT_EQ(button(*view, "EveryoneButton")->Colors().normalColor.a, 0.3f);
    }
    // Only the level-complete view is pressed. The panel gets no call of its own, so its changed
    // colours below show that the new scope reached it.
    complete.EveryoneButtonPressed();
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    for (platform::Component* view :
         {static_cast<platform::Component*>(&panel), static_cast<platform::Component*>(&complete)}) {
        const platform::ColorBlock everyone = button(*view, "EveryoneButton")->Colors();
        const platform::ColorBlock friends = button(*view, "FriendsButton")->Colors();
        EXPECT_FLOAT_EQ(everyone.normalColor.a, 1.0f);
        EXPECT_FLOAT_EQ(friends.normalColor.a, 0.3f);
        EXPECT_FLOAT_EQ(friends.highlightedColor.a, 0.3f);
        EXPECT_FLOAT_EQ(friends.disabledColor.a, 0.3f);
        EXPECT_FLOAT_EQ(friends.pressedColor.a, 1.0f) << "pressed colour kept";
        EXPECT_EQ(Names(*view), "1 - Zed\n2 - Local Player");
    }
}

}  // namespace
}  // namespace game
