/*
 * Fills the current application with a repeatable load of components that add up time, move their
 * transforms, raise a shared event and hold waiting routines. The index given to each component
 * decides its part: multiples of 10 subscribe to the Hub's event, multiples of 1000 raise it from
 * Update, and the first seven of each hundred start a routine. The Hub lives in the application's
 * statics, where BusyEventCount reads the calls counted so far.
 */
#include "support/BusyScene.h"

#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace testsupport {

namespace {

struct Hub {
    Event<int> tick;
    long calls = 0;
};

class BusyComponent : public Component {
public:
    explicit BusyComponent(int index) : _index(index) {}

    void Awake() override {
        Hub& hub = Application::Current().Statics<Hub>();
        // With 1000 components, 100 subscribe and only index 0 raises the event, so one round of
        // Update adds 100 calls. The handler keeps a reference to the Hub, which therefore has to
        // outlive the subscription.
        if (_index % 10 == 0) _subscription = hub.tick.Subscribe([&hub](int) { ++hub.calls; });
    }
    void Start() override {
        // One routine per kind of wait, spread over the components.
        switch (_index % 100) {
            case 0:
                StartRoutine(EveryFrame());
                break;
            case 1:
                StartRoutine(EndOfFrame());
                break;
            case 2:
                StartRoutine(Fixed());
                break;
            case 3:
                StartRoutine(Scaled());
                break;
            case 4:
                StartRoutine(Real());
                break;
            case 5:
                StartRoutine(Condition());
                break;
            case 6:
                StartRoutine(Nested());
                break;
            default:
                break;
        }
    }
    void FixedUpdate() override { _accumulator += Time::DeltaTime(); }
    void Update() override {
        _accumulator += Time::DeltaTime();
        if (_index % 1000 == 0) Application::Current().Statics<Hub>().tick.Invoke(_index);
    }
    void LateUpdate() override { GetTransform().SetLocalPosition({_accumulator, 0, 0}); }

private:
    Routine EveryFrame() {
        for (;;) co_await WaitForNextFrame{};
    }
    Routine EndOfFrame() {
        for (;;) co_await WaitForEndOfFrame{};
    }
    Routine Fixed() {
        for (;;) co_await WaitForFixedUpdate{};
    }
    Routine Scaled() {
        for (;;) co_await WaitForSeconds(0.05f);
    }
    Routine Real() {
        for (;;) co_await WaitForSecondsRealtime(0.05f);
    }
    Routine Condition() {
        // The accumulator starts at 0, so the condition is false until the first step that adds
        // time; after that the loop keeps waiting on a condition that already holds.
        for (;;) co_await WaitUntil([this] { return _accumulator > 0.0f; });
    }
    // Long enough that in a shorter run the child never ends, which leaves Nested waiting on it
    // throughout.
    Routine Child() { co_await WaitForSeconds(1000.0f); }
    Routine Nested() { co_await Child(); }

    int _index;
    float _accumulator = 0.0f;
    EventSubscription _subscription;
};

}  // namespace

void BuildBusyScene(int components) {
    // Stays in scope for the whole loop, so it spans the creation of all the components.
    AwakeBatch batch;
    for (int i = 0; i < components; ++i) GameObject::Create("busy").AddComponent<BusyComponent>(i);
}

long BusyEventCount() { return Application::Current().Statics<Hub>().calls; }

}  // namespace testsupport
