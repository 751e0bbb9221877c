/*
 * Drives the local games service's leaderboard, achievements and sign-in screens through real
 * application frames and scripted input, and checks what the scene then holds. The screen tests
 * build a Fixture, which installs input and a service whose database lies in a temporary folder.
 * Service calls answer later, so WaitForAnswers comes before a result is read, and input takes
 * effect once Frames has run. What is on screen is found by object name under
 * ServiceScreens::Showing(), which is null when no screen is up. The last test checks the text
 * formatting alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/device/games/ServiceScreens.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// A fresh folder of this test alone, removed at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillibar-screens-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in place, so the pattern has to be a
        // mutable string that is still alive here.
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test run.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Searches depth first, the root itself included, and returns the first match or null. Where a
// name occurs more than once, as "Title" does on the achievement tiles, pass the nearest parent
// rather than the screen.
GameObject* FindChild(GameObject& root, const std::string& name) {
    // A std::function, because the lambda has to call itself by name.
    std::function<GameObject*(Transform&)> search = [&](Transform& t) -> GameObject* {
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (Transform* child : t.Children())
            if (GameObject* found = search(*child)) return found;
        return nullptr;
    };
    return search(root.GetTransform());
}

std::string TextOf(GameObject& parent, const std::string& name) {
    GameObject* object = FindChild(parent, name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string("<none>");
}

// The rows of the leaderboard screen showing, top to bottom, as "rank name time" (a "*" marks the
// player's own).
std::vector<std::string> ShownRows() {
    std::vector<std::string> rows;
    GameObject* screen = ServiceScreens::Showing();
    GameObject* list = screen ? FindChild(*screen, "Rows") : nullptr;
    if (!list) return rows;
    for (Transform* child : list->GetTransform().Children()) {
        GameObject& row = child->GetGameObject();
        // Children with other names are passed over, so the size of the result counts player rows
        // alone.
        if (row.Name() != "Row" && row.Name() != "PlayerRow") continue;
        rows.push_back((row.Name() == "PlayerRow" ? "*" : "") + TextOf(row, "Rank") + " " +
                       TextOf(row, "Name") + " " + TextOf(row, "Time"));
    }
    return rows;
}

Vector2 CentreOf(const std::string& name) {
    GameObject* screen = ServiceScreens::Showing();
    GameObject* object = screen ? FindChild(*screen, name) : nullptr;
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failure the
    // caller goes on with a zero point.
    EXPECT_TRUE(object) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{};
}

void Frames(Application& app, int count) {
    for (int i = 0; i < count; ++i) app.RunFrame(0.02);
}

// Counts the frames in which the scene behind the screen heard "Cancel".
class BackListener : public Component {
public:
    int heard = 0;
    void Update() override {
        if (Input::GetButtonDown("Cancel")) ++heard;
    }
};

// A plain struct rather than a gtest fixture, so a test can build a new one for every case of a
// loop. The folder is declared before the application and is therefore destroyed after it, when
// the application is already gone.
struct Fixture {
    TempFolder folder;
    Application app{ApplicationConfig{.echoLog = false}};
    LocalGamesService* service = nullptr;
    Fixture() {
        InputModule::Install(app);
        // Install takes over the service and returns it as the base type. The cast down is valid
        // because the object handed in is a LocalGamesService, and the raw pointer kept here does
        // not own it.
        service = &static_cast<LocalGamesService&>(
            GamesService::Install(app, std::make_unique<LocalGamesService>(
                                           (folder.path / LocalGamesService::kDatabaseFileName).string())));
    }
    // Signs in without a screen (the true argument) and waits for the answer. A failed ASSERT
    // leaves this helper but not the calling test, which carries on.
    void SignInAs(const std::string& name) {
        service->SetWantedProfile(name);
        service->Authenticate(true, {});
        service->WaitForAnswers();
        ASSERT_TRUE(service->LocalUser());
        ASSERT_EQ(service->LocalUser()->userName, name);
    }
    // Waits before returning, so the score is settled under the current profile before a test
    // signs in another one.
    void Report(int64_t ms) {
        service->ReportScore(ms, "board", {});
        service->WaitForAnswers();
    }
    ScriptedInput& Input() { return InputModule::Current()->Scripted(); }
};

// Finishes by two profiles rank by time; a slower finish keeps the better row; the signed-in
// player's row is marked. Escape closes the screen, and the scene behind never hears that key.
TEST(ServiceScreens, LeaderboardRanksProfilesByTimeAndEscapeClosesIt) {
    Fixture f;
    BackListener& behind = GameObject::Create("Menu").AddComponent<BackListener>();
    // The first list pairs leaderboard identifiers with titles, the second does the same for
    // achievements. The screen's title below comes from this entry.
    f.service->SetCatalogue({{{"board", "I - 2  Reef run"}}, {}});
    f.SignInAs("Ada");
    f.Report(28100);
    f.SignInAs("Brook");
    f.Report(27450);
    f.SignInAs("Ada");
    f.Report(30000);  // slower: Ada keeps 0:28.100

    f.service->ShowLeaderboardView("board");
    f.service->WaitForAnswers();
    GameObject* screen = ServiceScreens::Showing();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(*screen, "Title"), "I - 2  Reef run");
    // 27450 ms ranks before 28100 ms. Ada's 30000 neither replaces her row nor adds a second one,
    // and the star is hers because she signed in last.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1 Brook 0:27.450", "*2 Ada 0:28.100"}));

    Frames(f.app, 2);
    f.Input().KeyDown(KeyCodeEnum::Escape);
    Frames(f.app, 1);
    f.Input().KeyUp(KeyCodeEnum::Escape);
    Frames(f.app, 1);
    EXPECT_FALSE(ServiceScreens::Showing());
    EXPECT_EQ(behind.heard, 0) << "the key that closed the screen is not heard behind it";
    // The KeyUp above is what makes this a new press: a key still held would give no second
    // "Cancel" down.
    f.Input().KeyDown(KeyCodeEnum::Escape);
    Frames(f.app, 1);
    EXPECT_EQ(behind.heard, 1) << "with no screen the scene has the key again";
}

// A player far below the best rows comes after them, past a gap.
TEST(ServiceScreens, ThePlayerBelowTheShownRowsFollowsThem) {
    Fixture f;
    // Two more than fit, so that ranks are left out between the last shown row and the player. If
    // kScreenRows were 10, there would be 12 others, Zoe would be 13th, and ranks 11 and 12 would
    // fall into the gap.
    const int others = StoreGamesService::kScreenRows + 2;
    for (int i = 0; i < others; ++i) {
        f.SignInAs("Runner " + std::to_string(i + 1));
        // Every runner is 100 ms slower than the one before, so rank equals sign-in order. Zoe's
        // 45000 stays last while there are at most 250 others.
        f.Report(20000 + i * 100);
    }
    f.SignInAs("Zoe");
    f.Report(45000);
    f.service->ShowLeaderboardView("board");
    f.service->WaitForAnswers();
    const std::vector<std::string> rows = ShownRows();
    // ASSERT, because front() and back() below are undefined on an empty vector.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(StoreGamesService::kScreenRows + 1));
    EXPECT_EQ(rows.front(), "1 Runner 1 0:20.000");
    EXPECT_EQ(rows.back(), "*" + std::to_string(others + 1) + " Zoe 0:45.000");
    EXPECT_TRUE(FindChild(*ServiceScreens::Showing(), "Gap"));
}

TEST(ServiceScreens, AchievementsShowEveryCataloguedOneWithTheProgress) {
    Fixture f;
    f.service->SetCatalogue(
        {{}, {{"a1", "Finish the game"}, {"a2", "3 stars somewhere"}, {"a3", "Finish world 1"}}});
    f.SignInAs("Ada");
    // The two reports and the view are requested in a row, and the one wait below covers all
    // three. "a1" is left unreported on purpose, to show a catalogued achievement without
    // progress.
    f.service->ReportAchievement("a2", 100, {});
    f.service->ReportAchievement("a3", 40, {});
    f.service->ShowAchievementsView();
    f.service->WaitForAnswers();
    GameObject* screen = ServiceScreens::Showing();
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(*screen, "Subtitle"), "1 of 3 unlocked");
    GameObject* tiles = FindChild(*screen, "Tiles");
    ASSERT_TRUE(tiles);
    std::vector<std::string> shown;
    for (Transform* child : tiles->GetTransform().Children())
        shown.push_back(child->GetGameObject().Name() + ":" + TextOf(child->GetGameObject(), "Title") + ":" +
                        TextOf(child->GetGameObject(), "Progress"));
    // Tiles keep the catalogue's order, not that of progress. 100 gives an "Unlocked" tile reading
    // "Done", 40 stays "Locked" with its percentage, and no report counts as 0 %.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Locked:Finish the game:0 %", "Unlocked:3 stars somewhere:Done",
                                        "Locked:Finish world 1:40 %"}));
    // The Close button closes it too.
    const Vector2 close = CentreOf("CloseButton");
    Frames(f.app, 1);
    f.Input().TouchDown(0, close);
    // The frame between touch down and touch up lets the press be seen before the release; the tap
    // needs both.
    Frames(f.app, 1);
    f.Input().TouchUp(0);
    Frames(f.app, 2);
    EXPECT_FALSE(ServiceScreens::Showing());
}

// The interactive sign-in asks on the service's screen; only Sign in signs in.
TEST(ServiceScreens, InteractiveSignInAnswersWhatThePlayerChose) {
    enum class Action { TapSignIn, TapCancel, Escape, Return };
    struct Case {
        Action action;
        SignInStatusEnum status;
    };
    // Escape counts as Cancel and Return as Sign in, so keys give the same answers as the two
    // buttons.
    const Case cases[] = {{Action::TapSignIn, SignInStatusEnum::Success},
                          {Action::TapCancel, SignInStatusEnum::Canceled},
                          {Action::Escape, SignInStatusEnum::Canceled},
                          {Action::Return, SignInStatusEnum::Success}};
    for (const Case& c : cases) {
        // A new application and an empty database for every case, so a sign-in from the case
        // before cannot carry over.
        Fixture f;
        // A list rather than a single value, so that the comparison with a one-element vector also
        // proves the callback ran exactly once.
        std::vector<SignInStatusEnum> answers;
        f.service->SetWantedProfile("Ada");
        // With false the service shows its screen and holds the answer back until the player
        // chooses.
        f.service->Authenticate(false, [&](SignInStatusEnum s) { answers.push_back(s); });
        f.service->WaitForAnswers();
        ASSERT_TRUE(ServiceScreens::Showing());
        EXPECT_EQ(TextOf(*ServiceScreens::Showing(), "Subtitle"), "as Ada");
        EXPECT_TRUE(answers.empty()) << "the player has not chosen yet";
        Frames(f.app, 1);
        switch (c.action) {
            case Action::TapSignIn:
            case Action::TapCancel:
                f.Input().TouchDown(
                    0, CentreOf(c.action == Action::TapSignIn ? "SignInButton" : "CancelButton"));
                Frames(f.app, 1);
                f.Input().TouchUp(0);
                break;
            case Action::Escape:
                f.Input().KeyDown(KeyCodeEnum::Escape);
                break;
            case Action::Return:
                f.Input().KeyDown(KeyCodeEnum::Return);
                break;
        }
        Frames(f.app, 3);
        EXPECT_FALSE(ServiceScreens::Showing());
        EXPECT_EQ(answers, std::vector<SignInStatusEnum>{c.status}) << static_cast<int>(c.action);
        EXPECT_EQ(f.service->IsAuthenticated(), c.status == SignInStatusEnum::Success);
    }
}

TEST(ServiceScreens, TimesAndTitles) {
    // Minutes are not padded, seconds have two digits and milliseconds three: 65004 is 60000 +
    // 5000 + 4, hence 1:05.004. Negative times show as zero.
    EXPECT_EQ(ServiceScreens::FormatTime(27450), "0:27.450");
    EXPECT_EQ(ServiceScreens::FormatTime(65004), "1:05.004");
    EXPECT_EQ(ServiceScreens::FormatTime(-5), "0:00.000");
    // A new word starts at a capital and at a change between letters and digits, and words after
    // the first are lowered: "World1" becomes "world 1". After a leading digit the next word is
    // lowered too, as in "3 stars".
    EXPECT_EQ(ServiceScreens::TitleFromIdentifier("CompleteAllObjectivesWorld1"),
              "Complete all objectives world 1");
    EXPECT_EQ(ServiceScreens::TitleFromIdentifier("3StarsEverywhereWorld1"), "3 stars everywhere world 1");
    EXPECT_EQ(ServiceScreens::TitleFromIdentifier("FinishHalfTheLevels"), "Finish half the levels");
}

}  // namespace
