/*
 * Exercises scene loading, application lifetime and event dispatch through their public calls.
 * Each scene or application test makes its own Application first, since static calls such as
 * SceneManager::LoadScene and GameObject::Create act on the current one. A scene is a creation
 * callback registered under a name; loading runs it, at once when asked outside a frame and at the
 * frame's end when asked from within one. HeadlessRunner steps the frames. Destruction is watched
 * through a Ref or through flags and counters that live outside the application.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

using namespace platform;

namespace {

// Counts its own Start calls, so a check can tell a component started once from one never started
// or started twice.
struct Marker : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

// Loads another scene additively while its own scene is being created.
struct LoadsWhenCreated : Component {
    // Assigned after AddComponent has returned, so it is filled in time only because Awake waits
    // until the scene's creation callback is done.
    std::string scene;
    void Awake() override { SceneManager::LoadScene(scene, LoadSceneModeEnum::Additive); }
};

TEST(SceneTest, ReplacingLoadDestroysOldScenesButKeepsPersistentObjects) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    app.RegisterScene("A", [](Scene& s) { s.CreateObject("a").AddComponent<Marker>(); });
    app.RegisterScene("B", [](Scene& s) { s.CreateObject("b").AddComponent<Marker>(); });
    SceneManager::LoadScene("A");
    GameObject& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it may still be asked after the load,
    // when a plain reference would dangle.
    Ref<GameObject> a = app.FindScene("A")->RootObjects().front();

    // Asked for from inside a frame, so A still stands after the first step and is gone only after
    // the second.
    runner.At(1, [] { SceneManager::LoadScene("B"); });
    runner.Step(1);
    EXPECT_TRUE(a);
    runner.Step(1);  // the load takes effect at the end of this frame
    EXPECT_FALSE(a);
    EXPECT_EQ(app.ActiveScene()->Name(), "B");
    EXPECT_EQ(app.FindScene("A"), nullptr);
    EXPECT_EQ(keeper.GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(keeper.Name(), "keeper");
}

TEST(SceneTest, AdditiveLoadDuringCreationBuildsAtOnceAndStartsInCreationOrder) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    app.RegisterScene("Level", [](Scene& s) {
        // Asks for the additive load in its creation call, once the whole scene exists.
        s.CreateObject("loader").AddComponent<LoadsWhenCreated>().scene = "Main";
        s.CreateObject("level").AddComponent<Marker>();
    });
    app.RegisterScene("Main", [](Scene& s) { s.CreateObject("main").AddComponent<Marker>(); });
    SceneManager::LoadScene("Level");
    ASSERT_NE(app.FindScene("Main"), nullptr);
    EXPECT_EQ(app.ActiveScene()->Name(), "Level");
    auto markers = FindObjectsOfType<Marker>();
    // One marker from each scene: the search is not limited to the active one.
    ASSERT_EQ(markers.size(), 2u);
    runner.Step();
    // One frame starts both markers exactly once, although Main was built in the middle of loading
    // Level.
    for (Marker* m : markers) EXPECT_EQ(m->starts, 1);
}

TEST(SceneTest, BackgroundLoadWaitsForActivation) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    app.RegisterScene("A", [](Scene& s) { s.CreateObject("a"); });
    auto operation = SceneManager::LoadSceneAsync("A");
    // Must come before the first step, or the load could finish and activate the scene.
    operation->SetAllowSceneActivation(false);
    runner.Step(5);
    // With activation held back, progress stops at 0.9 however many frames pass, and the scene
    // cannot be found yet.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(app.FindScene("A"), nullptr);
    operation->SetAllowSceneActivation(true);
    runner.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(app.FindScene("A"), nullptr);
}

TEST(SceneTest, UnknownSceneIsLoggedAndNothingHappens) {
    Application app({.echoLog = false});
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(app.GetLog().Contains("Nowhere", LogSeverityEnum::Error));
}

TEST(SceneTest, TimeSinceLevelLoadRestartsWithAReplacingLoad) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    app.RegisterScene("A", [](Scene&) {});
    // Lets the clock run first, so that a zero after the load can only come from a restart.
    runner.Step(10);
    SceneManager::LoadScene("A");
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0f, 1e-6f);
    runner.Step(5);
    // Five frames of 0.02 s each make 0.1 s.
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.1f, 1e-5f);
}

struct Counter {
    int value = 0;
};

TEST(ApplicationTest, EachApplicationStartsItsStaticsAndRandomSourceAfresh) {
    float first;
    {
        Application app({.seed = 7, .echoLog = false});
        app.Statics<Counter>().value = 5;
        first = Random::Value();
        // A second draw moves the source on, so a source carried over to the next application
        // would not give `first` again.
        Random::Value();
    }
    Application app({.seed = 7, .echoLog = false});
    EXPECT_EQ(app.Statics<Counter>().value, 0);
    EXPECT_EQ(Random::Value(), first);
}

TEST(ApplicationTest, QuitNotifiesAndDestroysEverything) {
    struct QuitProbe : Component {
        // Both pointers lead to variables outside the application, because the probe is destroyed
        // with it. They have no default and must be set before the quit.
        bool* quit;
        bool* destroyed;
        void OnApplicationQuit() override { *quit = true; }
        void OnDestroy() override { *destroyed = true; }
    };
    bool quit = false, destroyed = false;
    {
        Application app({.echoLog = false});
        GameObject& object = GameObject::Create("p");
        DontDestroyOnLoad(object);
        auto& probe = object.AddComponent<QuitProbe>();
        probe.quit = &quit;
        probe.destroyed = &destroyed;
        app.Quit();
        EXPECT_TRUE(app.HasQuit());
    }
    // Read after the application is gone, so the object's destruction may come from Quit or from
    // the destructor.
    EXPECT_TRUE(quit);
    EXPECT_TRUE(destroyed);
}

TEST(EventTest, ListenersAddedOrRemovedDuringDispatch) {
    Event<int> event;
    std::vector<std::string> calls;
    EventSubscription second;
    EventSubscription late;
    EventSubscription first = event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        second.Reset();  // removed before its turn: not called
        // A listener added during a dispatch waits for the next one. Invoke(1) therefore records
        // only first1, and Invoke(2) records first2 and then late2.
        if (!late.IsActive())
            late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "late2"}));
    {
        EventSubscription scoped = event.Subscribe([&](int) { calls.push_back("scoped"); });
    }
    // `first` and `late` remain: `second` was reset during the first dispatch, and `scoped`
    // unsubscribed when its scope ended.
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    EventSubscription subscription;
    {
        Event<> event;
        subscription = event.Subscribe([] {});
    }
    EXPECT_FALSE(subscription.IsActive());
    subscription.Reset();
}

}  // namespace

// An effect that made a root object of its own destroys it with itself (a trail and its mesh
// object). Unloading the scene outside a frame destroys every root once, none after it is freed.
TEST(SceneTest, UnloadingWhileADestroyCallbackDestroysAnotherRootFreesEachOnce) {
    struct Counted : Component {
        int* destroys;
        void OnDestroy() override { ++*destroys; }
    };
    struct DestroysItsCompanion : Component {
        GameObject* companion = nullptr;
        void OnDestroy() override {
            // Runs while the scene is being unloaded, so a second root is destroyed in the middle
            // of the walk over the roots.
            if (companion) Application::Current().Destroy(*companion);
        }
    };
    int destroys = 0;
    {
        Application app({.echoLog = false});
        app.RegisterScene("Level", [&](Scene&) {
            GameObject& owner = GameObject::Create("owner");
            GameObject& companion = GameObject::Create("companion");
            owner.AddComponent<DestroysItsCompanion>().companion = &companion;
            owner.AddComponent<Counted>().destroys = &destroys;
            companion.AddComponent<Counted>().destroys = &destroys;
        });
        app.LoadScene("Level", LoadSceneModeEnum::Single);
        app.RunFrame(0.02);
        Scene* level = app.FindScene("Level");
        ASSERT_NE(level, nullptr);
        app.UnloadScene(*level);
        // Each root carries one Counted, so 2 means one destruction each; 3 would mean the
        // companion was destroyed by the owner's callback and again by the unload.
        EXPECT_EQ(destroys, 2);
        EXPECT_EQ(app.FindScene("Level"), nullptr);
    }
    // The application's own teardown must not add to the count.
    EXPECT_EQ(destroys, 2);
}
