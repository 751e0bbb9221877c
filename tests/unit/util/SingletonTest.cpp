/*
 * Checks that a scene singleton is found but not made, that a persistent one is made on demand,
 * and that starting a named routine again replaces its earlier run. Each test puts its own
 * Application on the stack before anything else, because object creation, lookups and scene loads
 * then act on it without being handed it. Most of the singleton tests call Instance() on both
 * sides of an event, such as a destroy, a scene load or a quit, and compare the answers.
 */
#include <gtest/gtest.h>

#include "game/util/ExtensionMethods.h"
#include "game/util/Singleton.h"
#include "platform/core/HeadlessRunner.h"

using namespace platform;

namespace {

class SceneManagerProbe : public game::Singleton<SceneManagerProbe> {};
// The class name is part of the expected results: the created object and the quit warning both
// carry it, so a rename has to reach those strings.
class PersistentProbe : public game::PersistentSingleton<PersistentProbe> {};

TEST(SingletonTest, SceneSingletonIsFoundOnceItExistsAndNeverCreated) {
    Application app({.echoLog = false});
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
    auto& probe = GameObject::Create("m").AddComponent<SceneManagerProbe>();
    EXPECT_EQ(SceneManagerProbe::Instance(), &probe);
    Destroy(probe.GetGameObject());
    EXPECT_EQ(SceneManagerProbe::Instance(), nullptr);
}

TEST(SingletonTest, PersistentSingletonIsCreatedOnceAndSurvivesSceneLoads) {
    Application app({.echoLog = false});
    app.RegisterScene("A", [](Scene&) {});
    PersistentProbe* created = PersistentProbe::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "PersistentProbe");
    EXPECT_TRUE(PersistentProbe::IsSingletonAvailable());
    SceneManager::LoadScene("A");
    EXPECT_EQ(PersistentProbe::Instance(), created);
    // The pointer comparison above would miss a second copy; the count catches one.
    EXPECT_EQ(app.FindObjectsOfType<PersistentProbe>().size(), 1u);
}

// One placed in a scene rather than created marks its own object to survive when it is enabled.
TEST(SingletonTest, PersistentSingletonPlacedInASceneSurvivesSceneLoadsAfterADisable) {
    Application app({.echoLog = false});
    app.RegisterScene("Intro",
                      [](Scene& scene) { scene.CreateObject("Managers").AddComponent<PersistentProbe>(); });
    app.RegisterScene("A", [](Scene&) {});
    SceneManager::LoadScene("Intro");
    PersistentProbe* placed = PersistentProbe::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetGameObject().Name(), "Managers");
    placed->SetEnabled(false);
    placed->SetEnabled(true);
    // Taken before the load, so that it can tell whether the object is still alive; the raw
    // pointer would look the same either way.
    const Ref<PersistentProbe> kept(placed);
    SceneManager::LoadScene("A");
    EXPECT_TRUE(kept);
    EXPECT_EQ(PersistentProbe::Instance(), placed);
}

TEST(SingletonTest, PersistentSingletonLogsWhenThereAreTwo) {
    Application app({.echoLog = false});
    GameObject::Create("one").AddComponent<PersistentProbe>();
    GameObject::Create("two").AddComponent<PersistentProbe>();
    EXPECT_NE(PersistentProbe::Instance(), nullptr);
    EXPECT_TRUE(app.GetLog().Contains("there should never be more than 1 singleton", LogSeverityEnum::Error));
}

TEST(SingletonTest, PersistentSingletonDuringQuitReturnsNoneAndCreatesNothing) {
    Application app({.echoLog = false});
    // Gives the quit a live instance to remove; the search at the end then shows that it is gone
    // and that the refused call made no other.
    PersistentProbe::Instance();
    app.Quit();
    EXPECT_EQ(PersistentProbe::Instance(), nullptr);
    EXPECT_TRUE(
        app.GetLog().Contains("[Singleton] Instance 'PersistentProbe' already destroyed on application quit. "
                              "Won't create again - returning "
                              "null.",
                              LogSeverityEnum::Warning));
    EXPECT_TRUE(app.FindObjectsOfType<PersistentProbe>(true).empty());
}

TEST(SingletonTest, EveryApplicationStartsWithoutSingletons) {
    PersistentProbe* first;
    {
        Application app({.echoLog = false});
        first = PersistentProbe::Instance();
        app.Quit();
    }
    Application app({.echoLog = false});
    EXPECT_TRUE(app.FindObjectsOfType<PersistentProbe>(true).empty());
    PersistentProbe* second = PersistentProbe::Instance();  // not refused as "quitting"
    EXPECT_NE(second, nullptr);
    (void)first;
}

class Repeater : public Component {
public:
    int running = 0;
    Routine Work() {
        ++running;
        // The destructor runs when the routine is stopped in the middle of its wait as well as
        // when it finishes, so the counter holds the number of live routines.
        struct Leave {
            int& counter;
            ~Leave() { --counter; }
        } leave{running};
        co_await WaitForSeconds(1.0f);
    }
};

TEST(UniqueRoutineTest, StartingAgainStopsTheRunningInstance) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    auto& repeater = GameObject::Create("r").AddComponent<Repeater>();
    RoutineHandle first = game::StartUniqueRoutine(repeater, "Work", repeater.Work());
    runner.Step(2);
    RoutineHandle second = game::StartUniqueRoutine(repeater, "Work", repeater.Work());
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // The first start counts to 1, its replacement drops that to 0 and counts to 1 again; a first
    // routine left waiting would make it 2.
    EXPECT_EQ(repeater.running, 1);
    game::StopUniqueRoutine(repeater, "Work");
    EXPECT_EQ(repeater.running, 0);
}

}  // namespace
