#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;
using testing::TestFolder;

platform::GameObject* FindObject(const std::string& name) {
    for (platform::RectTransform* rect : platform::FindObjectsOfType<platform::RectTransform>(true))
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

// The row shows either Sign in or the player; signed in (through it when needed), the name shows
// as typed (tags stay text), shortened with an ellipsis so that the line fits the row.
TEST(MainMenuServiceRowTest, SignInShowsTheNameShortenedToFit) {
    TestFolder folder("main-menu-service-row");
    MenuGame game(folder.path, "");
    auto& service = static_cast<platform::LocalGamesService&>(platform::GamesService::Install(
        *game.app, std::make_unique<platform::LocalGamesService>(
                       (folder.path / platform::LocalGamesService::kDatabaseFileName).string())));
    const std::string name = "<b>Bartholomew</b> of the Endless Lighthouse Gates";
    service.SetWantedProfile(name);
    game.Load("MainMenu");
    game.Seconds(0.6);

    service.WaitForAnswers();  // the silent sign-in at start, which may or may not be done yet
    game.Seconds(0.2);
    platform::GameObject* status = FindObject("SignedIn");
    platform::GameObject* signIn = FindObject("ServiceSignInButton");
    ASSERT_TRUE(status && signIn);
    EXPECT_NE(status->ActiveInHierarchy(), signIn->ActiveInHierarchy());
    if (signIn->ActiveInHierarchy()) {
        game.Tap("ServiceSignInButton");
        game.Seconds(0.3);
        service.WaitForAnswers();
        game.Seconds(0.1);
        if (MenuGame::Find("SignInButton")) game.Tap("SignInButton");  // the service's question, if it asks
        game.Seconds(0.3);
        service.WaitForAnswers();
        game.Seconds(0.3);
    }

    EXPECT_TRUE(status->ActiveInHierarchy());
    EXPECT_FALSE(signIn->ActiveInHierarchy());
    platform::Text* label = status->GetComponentInChildren<platform::Text>(true);
    ASSERT_TRUE(label);
    const std::string shown = label->VisibleText();
    EXPECT_TRUE(shown.starts_with("Signed in as <b>Barth")) << shown;
    EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
    EXPECT_LT(shown.size(), std::string("Signed in as ").size() + name.size());
    EXPECT_LE(label->PreferredWidth(),
              label->GetGameObject().GetComponent<platform::RectTransform>()->Width());
}

}  // namespace
}  // namespace game
