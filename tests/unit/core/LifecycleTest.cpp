/*
 * Drives an Application frame by frame with a HeadlessRunner and checks when, and in what order,
 * components get their lifecycle calls. Small components write "name.Method" through a global
 * pointer into the fixture's list, which the tests compare with the expected sequence and clear
 * between stages. Others change the scene in the middle of an update, by creating, destroying,
 * disabling or resting things, to pin down what takes effect in the same frame and what waits for
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

using namespace platform;

namespace {

// Lets components reach the running test's list without being handed it. It is null outside a
// LifecycleTest, and Record then drops the call.
std::vector<std::string>* g_calls = nullptr;

void Record(const std::string& who, const char* what) {
    if (g_calls) g_calls->push_back(who + "." + what);
}

class Recorder : public Component {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    void Awake() override { Record(_name, "Awake"); }
    void OnEnable() override { Record(_name, "OnEnable"); }
    void Start() override { Record(_name, "Start"); }
    void FixedUpdate() override { Record(_name, "FixedUpdate"); }
    void Update() override { Record(_name, "Update"); }
    void LateUpdate() override { Record(_name, "LateUpdate"); }
    void OnDisable() override { Record(_name, "OnDisable"); }
    void OnDestroy() override { Record(_name, "OnDestroy"); }

private:
    std::string _name;
};

// Creates another recorder during its first update.
class Spawner : public Component {
public:
    void Update() override {
        if (_spawned) return;
        // Update runs again each frame, so without this flag a further "late" object would appear
        // every time.
        _spawned = true;
        GameObject::Create("late").AddComponent<Recorder>("late");
    }

private:
    bool _spawned = false;
};

// Each test's Application is a local of the test body, so it is torn down before TearDown clears
// the pointer. Calls made during that teardown still land in a living list.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, SceneComponentsWakeTogetherAndFollowTheFrameOrder) {
    Application app({.echoLog = false});
    app.RegisterScene("Level", [](Scene& scene) {
        scene.CreateObject("a").AddComponent<Recorder>("a");
        scene.CreateObject("b").AddComponent<Recorder>("b");
    });
    SceneManager::LoadScene("Level");
    // Loading wakes the scene at once, before any frame is stepped. Each component gets Awake and
    // OnEnable back to back before the next one's turn, and Start is not among the calls yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();

    HeadlessRunner runner(app);  // 0.02 s frames: one fixed step per frame
    runner.Step();
    // Within a frame the phase comes first and creation order second: both Starts run before
    // either FixedUpdate, and so on down to LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsBeforeItsFirstStep) {
    Application app({.echoLog = false});
    GameObject::Create("spawner").AddComponent<Spawner>();
    HeadlessRunner runner(app);
    runner.Step();  // the spawner makes "late" in its update
    // A component made in mid-frame is woken immediately, but it gets neither Start nor LateUpdate
    // in the frame that created it.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    runner.Step();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "late.Start");
    EXPECT_EQ(calls[1], "late.FixedUpdate");
}

TEST_F(LifecycleTest, ObjectsMadeInABatchWakeAfterAllExist) {
    Application app({.echoLog = false});
    {
        // Holds back waking for as long as it is in scope. Its destructor at the closing brace
        // releases the calls, which is why the list is still empty inside the block.
        AwakeBatch batch;
        GameObject& object = GameObject::Create("x");
        object.AddComponent<Recorder>("first");
        object.AddComponent<Recorder>("second");
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, DisableDeactivateAndDestroy) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    Recorder& recorder = child.AddComponent<Recorder>("r");
    runner.Step();
    calls.clear();

    recorder.SetEnabled(false);
    runner.Step();
    // One frame has passed, so a lone OnDisable also proves that none of the update calls came.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));  // no steps while disabled
    recorder.SetEnabled(true);
    calls.clear();

    // Switching the parent off reaches the child's components at once, with no frame in between.
    // The child keeps its own active flag, so it comes back when the parent does.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    parent.SetActive(true);
    calls.clear();

    // Refs are used because plain references would dangle after the destroy; a Ref turns null
    // instead.
    Ref<Recorder> ref(recorder);
    Ref<GameObject> childRef(child);
    // Scheduled for the coming frame, so the destroy happens inside a step. Only the parent is
    // named, and the child and its recorder must go with it.
    runner.At(runner.Frame(), [&] { Destroy(parent); });
    runner.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    // The recorder may still get calls earlier in that frame, so only the last two entries are
    // fixed.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

// Destroys its target from inside Update and looks it up again straight away, to show that the Ref
// stays valid for the rest of that frame.
class DestroysDuringUpdate : public Component {
public:
    Ref<GameObject> target;
    bool sawTargetDuringFrame = false;
    void Update() override {
        if (GameObject* t = target.Get()) {
            Destroy(*t);
            sawTargetDuringFrame = target.Get() != nullptr;  // still there until the frame ends
        }
    }
};

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    GameObject& target = GameObject::Create("target");
    auto& destroyer = GameObject::Create("destroyer").AddComponent<DestroysDuringUpdate>();
    destroyer.target = &target;
    runner.Step();
    EXPECT_TRUE(destroyer.sawTargetDuringFrame);
    EXPECT_FALSE(destroyer.target);
}

// Records its updates and runs what a case asks for during them.
class Actor : public Component {
public:
    explicit Actor(std::string name) : _name(std::move(name)) {}
    std::function<void()> duringUpdate;
    void Update() override {
        Record(_name, "Update");
        // The action is taken out before it runs, so it happens in one frame only and the
        // following frame shows its lasting effect. The update is recorded first, so an actor that
        // disables itself is still listed.
        if (auto action = std::exchange(duringUpdate, nullptr)) action();
    }

private:
    std::string _name;
};

TEST_F(LifecycleTest, ChangesDuringAPassKeepTheCreationOrder) {
    struct Case {
        const char* what;
        std::function<void(Actor& a, Actor& b, Actor& c, Actor& d)> arrange;  // before the frame
        std::function<void(Actor& a, Actor& b, Actor& c, Actor& d)> duringB;  // in b's update
        std::vector<std::string> frame;                                       // the frame's updates
        std::vector<std::string> next;                                        // the next frame's
    };
    // A change made while b updates counts at once for the actors after it: c, enabled just then,
    // still gets its turn, and c, destroyed or resting, loses it. The pass has already gone by a,
    // so a waits for the next frame, where it is first again and not appended at the end.
    const std::vector<Case> cases = {
        {"b disables itself",
         {},
         [](Actor&, Actor& b, Actor&, Actor&) { b.SetEnabled(false); },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"a later one is enabled",
         [](Actor&, Actor&, Actor& c, Actor&) { c.SetEnabled(false); },
         [](Actor&, Actor&, Actor& c, Actor&) { c.SetEnabled(true); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"an earlier one is enabled",
         [](Actor& a, Actor&, Actor&, Actor&) { a.SetEnabled(false); },
         [](Actor& a, Actor&, Actor&, Actor&) { a.SetEnabled(true); },
         {"b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"a later one rests",
         {},
         [](Actor&, Actor&, Actor& c, Actor&) { c.SetResting(true); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"b rests and wakes a later one",
         [](Actor&, Actor&, Actor&, Actor& d) { d.SetResting(true); },
         [](Actor&, Actor& b, Actor&, Actor& d) {
             // One actor leaves the pass and another joins it during the same update, so a count
             // that stays the same must not hide the change.
             b.SetResting(true);
             d.SetResting(false);
         },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"a later one is destroyed",
         {},
         [](Actor&, Actor&, Actor& c, Actor&) { Destroy(c); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"a later object is deactivated",
         {},
         [](Actor&, Actor&, Actor& c, Actor&) { c.GetGameObject().SetActive(false); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
    };
    for (const Case& test : cases) {
        // A fresh application for each case, so no actor or resting state is left from the one
        // before.
        Application app({.echoLog = false});
        HeadlessRunner runner(app);
        Actor& a = GameObject::Create("a").AddComponent<Actor>("a");
        Actor& b = GameObject::Create("b").AddComponent<Actor>("b");
        Actor& c = GameObject::Create("c").AddComponent<Actor>("c");
        Actor& d = GameObject::Create("d").AddComponent<Actor>("d");
        // Uses up the frame with the Start calls, so arrange works on actors that are already
        // running.
        runner.Step();  // all started
        if (test.arrange) test.arrange(a, b, c, d);
        b.duringUpdate = [&] { test.duringB(a, b, c, d); };
        // Steps exactly one frame and returns the names in update order, so the two calls below
        // stand for consecutive frames and cannot be swapped.
        auto updates = [&] {
            calls.clear();
            runner.Step();
            std::vector<std::string> names;
            for (const std::string& call : calls)
                if (call.ends_with(".Update")) names.push_back(call.substr(0, call.find('.')));
            return names;
        };
        EXPECT_EQ(updates(), test.frame) << test.what;
        EXPECT_EQ(updates(), test.next) << test.what << ", the next frame";
    }
}

}  // namespace
