#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
struct Collision2D;
class Collider2D;

/// Behaviour attached to a scene object.
///
/// Lifecycle: `Awake` when the object first becomes active (for objects built by a scene builder
/// or inside an `AwakeBatch`, after the whole batch exists), then `OnEnable`; `Start` before the
/// first frame step the component takes part in; `OnDisable` and `OnDestroy` at the end.
/// Disabling a component stops its steps, not its routines; deactivating its object or
/// destroying it stops them.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }
    /// A resting component keeps everything but its per-frame steps (`FixedUpdate`, `Update`,
    /// `LateUpdate`), which the frame then leaves out at no cost; for one with nothing to do per
    /// frame for a while (a pickup waiting to be collected). Not resting by default.
    void SetResting(bool resting);
    bool IsResting() const { return _resting; }

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    /// Stops the routine; a stopped or finished handle is ignored.
    void StopRoutine(const RoutineHandle& handle);
    /// Stops every running routine of this component started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Steps and notifications, all on the main thread.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics reports, delivered after the physics step. Bodies may be changed here.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Visibility reports from the cameras (one of the object's renderers seen or not).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Animated properties: float channels that animation tracks drive, named as in clips
    // ("alpha", "color.r", "sizeDelta.x", "fillAmount", ...) and passed as
    // `Animator::StringToHash(name)`. A track binds when `GetAnimatedFloat` answers true for its
    // id; both are called per frame, so they must not allocate.
    virtual bool SetAnimatedFloat(int /*propertyId*/, float /*value*/) { return false; }
    virtual bool GetAnimatedFloat(int /*propertyId*/, float& /*value*/) const { return false; }

    /// Position of this component in the application's creation order.
    uint64_t CreationIndex() const { return _creationIndex; }

    /// The optional steps and reports a component class declares, as bits. The frame walks, for
    /// each step, only the started, enabled components that declare it and are not resting, so
    /// one without a per-frame step, disabled or resting costs nothing per frame; the render
    /// step reports visibility only while some component listens.
    /// Found from the class by `GameObject::AddComponent`.
    enum StepEnum : uint8_t {
        kFixedUpdateStep = 1,
        kUpdateStep = 2,
        kLateUpdateStep = 4,
        kVisibilityReports = 8,
    };
    uint8_t Steps() const { return _steps; }
    template <typename T>
    static constexpr uint8_t StepsOf();

    /// Bits a platform module sets in the constructors of its own component classes, so that a
    /// walk over an object's components tells them apart without a cast. Each bit means what
    /// the module that sets it says (the interface toolkit's are `UIKinds`).
    uint8_t KindBits() const { return _kindBits; }

protected:
    void AddKindBits(uint8_t bits) { _kindBits |= bits; }

private:
    friend class GameObject;
    friend class Application;

    GameObject* _gameObject = nullptr;
    uint64_t _creationIndex = 0;
    uint8_t _steps = kFixedUpdateStep | kUpdateStep | kLateUpdateStep | kVisibilityReports;
    uint8_t _kindBits = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;  // OnEnable called and not yet matched by OnDisable
    bool _destroyNotified = false;
    bool _resting = false;
    bool _stepping = false;  // in the application's lists of the steps it declares
};

namespace detail {
using ComponentStep = void (Component::*)();
// Whether `T` (or a class between it and Component) declares a step: taking the member's address
// then gives a member of another class than Component. A declaration that cannot be seen from
// here (not public) or that is overloaded counts as declared, so no step is ever skipped wrongly.
template <typename Member>
constexpr bool IsOwnStep(Member) {
    return !std::is_same_v<Member, ComponentStep>;
}
template <typename T>
constexpr bool DeclaresFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; }) return IsOwnStep(&T::FixedUpdate);
    return true;
}
template <typename T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; }) return IsOwnStep(&T::Update);
    return true;
}
template <typename T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) return IsOwnStep(&T::LateUpdate);
    return true;
}
template <typename T>
constexpr bool DeclaresVisibilityReports() {
    if constexpr (requires {
                      &T::OnBecameVisible;
                      &T::OnBecameInvisible;
                  })
        return IsOwnStep(&T::OnBecameVisible) || IsOwnStep(&T::OnBecameInvisible);
    return true;
}
}  // namespace detail

template <typename T>
constexpr uint8_t Component::StepsOf() {
    uint8_t steps = 0;
    if (detail::DeclaresFixedUpdate<T>()) steps |= kFixedUpdateStep;
    if (detail::DeclaresUpdate<T>()) steps |= kUpdateStep;
    if (detail::DeclaresLateUpdate<T>()) steps |= kLateUpdateStep;
    if (detail::DeclaresVisibilityReports<T>()) steps |= kVisibilityReports;
    return steps;
}

}  // namespace platform
