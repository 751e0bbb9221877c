#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

/// Where the animator stands in one layer.
struct AnimatorStateInfo {
    int nameHash = 0;
    std::string_view name;     ///< valid while the animator keeps its controller
    float normalizedTime = 0;  ///< passes since the state was entered: 0.5 is half the first pass
    float length = 0;          ///< clip length in seconds
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Runs an `AnimatorController`: parameters that gameplay sets by name or by id, one state per
/// layer advanced by frame time, transitions taken when their conditions hold, and clip events
/// that call operations registered by name.
///
/// Every frame, after all per-frame steps and routines and before the after-frame steps, the
/// animation module advances each started, active and enabled animator by the scaled frame time
/// (or the real one with `UpdateModeEnum::UnscaledTime`, which runs on at time scale 0), in
/// creation order; clip events fire there, and property tracks are written. `Advance` does the
/// same on demand. State and parameters are kept while the component is disabled. Nothing
/// allocates per frame once the controller is set and bound.
class Animator : public Component {
public:
    enum class UpdateModeEnum { Normal, UnscaledTime };

    /// A stable id for a parameter, state or event name (FNV-1a, the same on every run).
    static constexpr int StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    /// Sets the controller (shared, not copied): parameters take their defaults and every layer
    /// enters its default state. Names that do not resolve are logged and the transition using
    /// them is left out. Called from one of this animator's event handlers, it ends the advance
    /// in progress.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(AnimatorController controller) {
        SetController(std::make_shared<const AnimatorController>(std::move(controller)));
    }
    const AnimatorController* Controller() const { return _controller.get(); }

    // Parameters. Setting or reading a parameter that does not exist (or has another type) logs a
    // warning once per name and is otherwise ignored; reads then give the default of the type.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool GetTrigger(std::string_view name) const;
    bool GetTrigger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    /// Jumps to a state of `layer` at `normalizedTime` (0: its start, whose events then fire at the
    /// next advance). An unknown name logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f) {
        PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
    }
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f) {
        PlayState(stateHash, {}, layer, normalizedTime);
    }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// True while a cross-fade of `layer` still blends in the state it left.
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// The weight last set (the layer's blend follows it over the layer's `weightFade`).
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Registers an operation called by clip events named `name`; several handlers of one name are
    /// all called, in the order added. Handlers may be added or removed from inside a handler.
    void AddEventHandler(std::string_view name, std::function<void()> handler);
    /// Removes every handler of `name`.
    void RemoveEventHandler(std::string_view name);

    UpdateModeEnum UpdateMode() const { return _updateMode; }
    void SetUpdateMode(UpdateModeEnum mode) { _updateMode = mode; }
    /// Playback rate of the whole animator (negative values are taken as 0).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    /// Advances every layer by `deltaTime` seconds of animator time (times `Speed()`): transitions
    /// that hold are taken, clip events crossed are fired, then the tracks of the states playing
    /// are written (also for 0 s, which applies the current pose at once).
    void Update(float deltaTime) { Advance(deltaTime); }
    void Advance(float seconds);
    /// Advances by the frame time of the update mode (what the animation module calls).
    void AdvanceFrame();

    /// Binds every track again to the objects and channels its path and property name now find
    /// (after children were added or replaced); the state and the parameters stay as they are, so
    /// flags set before a rebind still hold. Tracks bind by themselves at the first advance after
    /// the controller is set; a track that binds to nothing is skipped with a warning.
    void Rebind();

private:
    struct ParameterSlot {
        int hash;
        AnimatorController::ParameterTypeEnum type;
        float floatValue;
        int intValue;
        bool boolValue;  // bools and triggers
    };
    struct EventRuntime {
        double at;  // normalised time in the clip, 0 to 1
        int nameHash;
        const AnimatorController::ClipEvent* source;
    };
    struct TrackRuntime {
        int binding;  // index into _bindings
        const AnimationCurve* curve;
    };
    struct MotionRuntime {
        float threshold;
        double length;
        int eventsBegin, eventsEnd;  // into _events, sorted by time
        int tracksBegin, tracksEnd;  // into _tracks
    };
    struct StateRuntime {
        int nameHash;
        const AnimatorController::State* source;
        bool loop;
        double speed;
        int speedParameter;            // index into _parameters, or -1
        int blendParameter;            // index into _parameters, or -1: one motion, the state's own clip
        int motionsBegin, motionsEnd;  // into _motions
    };
    struct ConditionRuntime {
        int parameter;  // index into _parameters
        AnimatorController::ConditionModeEnum mode;
        float threshold;
    };
    struct TransitionRuntime {
        int from;  // -1: any state
        int to;
        int conditionsBegin, conditionsEnd;
        bool hasExitTime;
        double exitTime;
        bool canTransitionToSelf;
        double duration;  // cross-fade, animator seconds
    };
    struct LayerRuntime {
        int statesBegin = 0, statesEnd = 0;            // into _states
        int transitionsBegin = 0, transitionsEnd = 0;  // into _transitions, any-state ones first
        int controllerLayer = 0;
        int state = -1;   // index into _states
        double time = 0;  // normalised time since entering the state (passes, not wrapped)
        bool justEntered = false;
        float weight = 1;
        float blendWeight = 1;  // what the tracks blend with: follows `weight` over `weightFade`
        double weightFade = 0;  // seconds for the whole range; 0: at once
        uint32_t serial = 0;    // bumped whenever the state changes
        // The state a cross-fade leaves, playing on until the fade ends (-1: none).
        int fadeFrom = -1;
        double fadeFromTime = 0;
        double fadeElapsed = 0, fadeDuration = 0;
    };
    enum class BindingKindEnum { None, LocalPosition, LocalScale, LocalEulerAngles, Active, Channel };
    /// One animated property (a path and a channel), shared by every track that names it.
    struct Binding {
        std::string path;
        std::string property;
        int propertyHash = 0;
        BindingKindEnum kind = BindingKindEnum::None;
        int axis = 0;
        Ref<GameObject> object;
        Ref<Component> component;  // for channels
        float defaultValue = 0;    // at binding time; what blended motions without the track add
        // Evaluation scratch: within one state, within one layer, over the layers.
        uint32_t stamp = 0, layerStamp = 0;
        float sum = 0, weightSum = 0, layerSum = 0, layerWeight = 0, result = 0;
        bool written = false;
    };
    struct Handler {
        int nameHash;
        std::function<void()> call;
        bool removed;  // kept in place until no dispatch runs
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int FindParameter(int id) const;
    /// The parameter `id` if it has `type`; else warns once (naming `name` when given) and gives null.
    ParameterSlot* Slot(int id, std::string_view name, AnimatorController::ParameterTypeEnum type,
                        const char* operation);
    const ParameterSlot* Slot(int id, std::string_view name, AnimatorController::ParameterTypeEnum type,
                              const char* operation) const;
    void WarnOnce(int hash, std::string_view message) const;
    void Compile();
    int CompileMotion(float threshold, double length,
                      const std::vector<AnimatorController::ClipEvent>& events,
                      const std::vector<AnimatorController::Track>& tracks);
    int FloatParameterFor(const std::string& name, const std::string& stateName, const char* use);
    int FindState(const LayerRuntime& layer, int hash) const;
    void PlayState(int stateHash, std::string_view name, int layer, float normalizedTime);
    void Enter(LayerRuntime& layer, int state, double time);
    /// Takes a transition: consumes its triggers and enters its state, fading from the current one.
    void Take(LayerRuntime& layer, const TransitionRuntime& transition);
    void AdvanceFade(LayerRuntime& layer, double seconds);
    /// Adds `factor` × the tracks of `state` at normalised time `time` to the bindings.
    void Contribute(const StateRuntime& state, double time, float factor, uint32_t stamp);
    /// Fills _motionWeights for the motions of `state` and returns the heaviest motion.
    int WeighMotions(const StateRuntime& state) const;
    double StateLength(const StateRuntime& state) const;
    double StateSpeed(const StateRuntime& state) const;
    bool ConditionsHold(const TransitionRuntime& transition) const;
    void ConsumeTriggers(const TransitionRuntime& transition);
    int FindReadyTransition(const LayerRuntime& layer) const;
    int FindExitCrossing(const LayerRuntime& layer, double from, double to, double& crossing) const;
    /// Fires the events of the layer's state in normalised time (from, to] ([from, to] right after
    /// entering). Returns false when a handler changed the layer's state or the controller.
    bool FireEvents(LayerRuntime& layer, int layerIndex, double from, double to);
    void CallHandlers(const EventRuntime& event, const StateRuntime& state);
    void BindAll();
    void Bind(Binding& binding);
    bool ReadBinding(const Binding& binding, float& value) const;
    void WriteBinding(const Binding& binding, float value);
    void EvaluateTracks();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterSlot> _parameters;
    std::vector<StateRuntime> _states;
    std::vector<MotionRuntime> _motions;
    mutable std::vector<float> _motionWeights;  // per motion, refreshed by WeighMotions
    std::vector<EventRuntime> _events;
    std::vector<TrackRuntime> _tracks;
    std::vector<Binding> _bindings;
    std::vector<int> _stateTouched, _touched, _written;  // evaluation scratch, reserved to the bindings
    uint32_t _evaluationStamp = 0;
    bool _bindingsDirty = false;
    std::vector<ConditionRuntime> _conditions;
    std::vector<TransitionRuntime> _transitions;
    std::vector<LayerRuntime> _layers;
    // A deque keeps handlers in place while a handler adds another.
    std::deque<Handler> _handlers;
    int _dispatchDepth = 0;
    bool _handlersNeedCompaction = false;
    mutable std::vector<int> _warned;  // hashes of names already warned about
    uint32_t _controllerSerial = 0;
    UpdateModeEnum _updateMode = UpdateModeEnum::Normal;
    float _speed = 1.0f;
};

}  // namespace platform
