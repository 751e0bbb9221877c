#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace platform {

/// What an `Animator` runs: its parameters with their defaults and, per layer, the states and the
/// transitions between them. A plain description built in code; an animator keeps a shared copy
/// and resolves the names once, when the controller is set, so nothing here is looked up per frame.
///
/// A state plays a clip: a length, events and property tracks. A blend state plays several clips
/// (motions) at once, weighted by a float parameter along their thresholds, in step with each
/// other (they share the normalised time).
///
/// Layers: layer 0 is the base layer; further layers run their own state machine, and the values
/// their tracks give replace those of the layers below (or, for a property no lower layer drives,
/// its value when the tracks were bound) in proportion to the layer's weight.
struct AnimatorController {
    enum class ParameterTypeEnum { Float, Int, Bool, Trigger };

    /// How a condition reads its parameter: `If` holds for a set trigger or a true bool, `IfNot`
    /// for a false bool; `Greater`/`Less` compare a float or int with the threshold; `Equals` and
    /// `NotEqual` compare an int.
    enum class ConditionModeEnum { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterTypeEnum type = ParameterTypeEnum::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    /// At `time` seconds of the clip (0 to the clip length) the animator calls the handlers
    /// registered under `functionName`.
    struct ClipEvent {
        float time = 0.0f;
        std::string functionName;
    };

    /// A float driven over the clip's time: the channel `property` of the object found at `path`
    /// below the animator's object ("" is the object itself, "Panel/Title" a grandchild, by
    /// names). The animator drives "localPosition.x/y/z", "localScale.x/y/z",
    /// "localEulerAngles.x/y/z" (degrees) and "active" (on from 0.5) itself; any other name binds
    /// to the first component of that object that exposes the channel
    /// (`Component::GetAnimatedFloat`). A value is written only while a state with its track
    /// plays; otherwise the property keeps what it has.
    struct Track {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    /// One clip of a blend state, used while the blend parameter is near `threshold`.
    struct Motion {
        float threshold = 0.0f;
        float length = 1.0f;  ///< clip length in seconds
        std::vector<ClipEvent> events;
        std::vector<Track> tracks;
    };

    struct State {
        std::string name;
        float length = 1.0f;  ///< clip length in seconds (at speed 1)
        bool loop = false;
        float speed = 1.0f;  ///< clip seconds per animator second; 0 holds the clip
        std::vector<ClipEvent> events;
        std::vector<Track> tracks;
        /// A float parameter that multiplies `speed` (empty: none). A product below 0 holds.
        std::string speedParameter;
        /// With motions, the state blends them by this float parameter and its own length,
        /// events and tracks are not used. Weights are linear between the two motions whose
        /// thresholds enclose the value; outside the range the nearest motion plays alone. The
        /// state lasts the weighted mean of the motions' lengths, and the events of the motion
        /// with the largest weight fire (so footsteps of a walk-run blend are not doubled).
        std::string blendParameter;
        std::vector<Motion> motions;
    };

    struct Condition {
        std::string parameter;
        ConditionModeEnum mode = ConditionModeEnum::If;
        float threshold = 0.0f;
    };

    /// A switch to `to` taken as soon as every condition holds and, with `hasExitTime`, the state's
    /// normalised time has reached `exitTime` (1 = the end of the first pass). On a looping state an
    /// exit time below 1 is met once in every pass, at that point of the pass. `from` empty means
    /// any state; such a transition into the state already playing is skipped unless
    /// `canTransitionToSelf`. The triggers a taken transition tests are consumed. The new state
    /// plays (and is the current one) at once; with a `duration` its tracks take over from those
    /// of the state it left over that many seconds of animator time, while the old state plays on
    /// without its events.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
        float duration = 0.0f;  ///< cross-fade of the tracks, seconds of animator time
    };

    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
        /// Seconds of animator time the weight the tracks are blended with takes to follow a
        /// new weight from `Animator::SetLayerWeight` over the whole range (0: at once).
        float weightFade = 0.0f;
        std::string defaultState;  ///< empty: the first state of the layer
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Building helpers; each returns the controller so that calls can be chained.

    AnimatorController& AddTrigger(std::string name) {
        parameters.push_back({std::move(name), ParameterTypeEnum::Trigger});
        return *this;
    }
    AnimatorController& AddBool(std::string name, bool defaultValue = false) {
        parameters.push_back({std::move(name), ParameterTypeEnum::Bool, 0.0f, 0, defaultValue});
        return *this;
    }
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f) {
        parameters.push_back({std::move(name), ParameterTypeEnum::Float, defaultValue});
        return *this;
    }
    AnimatorController& AddInteger(std::string name, int defaultValue = 0) {
        parameters.push_back({std::move(name), ParameterTypeEnum::Int, 0.0f, defaultValue});
        return *this;
    }
    /// Adds a layer after the existing ones (the base layer is made on first use).
    AnimatorController& AddLayer(std::string name, float defaultWeight = 1.0f) {
        layers.push_back(MakeLayer(std::move(name), defaultWeight));
        return *this;
    }
    /// The layer's blend weight moves towards a newly set weight at 1 per `seconds`.
    AnimatorController& SetLayerWeightFade(int layer, float seconds) {
        LayerAt(layer).weightFade = seconds;
        return *this;
    }
    AnimatorController& AddState(std::string name, float length, bool loop = false, float speed = 1.0f,
                                 int layer = 0) {
        LayerAt(layer).states.push_back({std::move(name), length, loop, speed, {}, {}, {}, {}, {}});
        return *this;
    }
    /// Adds an event to the state named `stateName` of `layer` (ignored when there is none).
    AnimatorController& AddEvent(const std::string& stateName, float time, std::string functionName,
                                 int layer = 0) {
        if (State* state = FindState(stateName, layer))
            state->events.push_back({time, std::move(functionName)});
        return *this;
    }
    /// Adds a property track to the state named `stateName` of `layer` (ignored when there is none).
    AnimatorController& AddTrack(const std::string& stateName, std::string path, std::string property,
                                 AnimationCurve curve, int layer = 0) {
        if (State* state = FindState(stateName, layer))
            state->tracks.push_back({std::move(path), std::move(property), std::move(curve)});
        return *this;
    }
    /// Adds a blend state driven by the float parameter `parameter`; give it motions with `AddMotion`.
    AnimatorController& AddBlendState(std::string name, std::string parameter, bool loop = true,
                                      float speed = 1.0f, int layer = 0) {
        State state{std::move(name), 1.0f, loop, speed, {}, {}, {}, std::move(parameter), {}};
        LayerAt(layer).states.push_back(std::move(state));
        return *this;
    }
    /// Adds a motion to the blend state `stateName` (kept in threshold order).
    AnimatorController& AddMotion(const std::string& stateName, Motion motion, int layer = 0) {
        if (State* state = FindState(stateName, layer)) {
            auto it = state->motions.begin();
            while (it != state->motions.end() && it->threshold <= motion.threshold) ++it;
            state->motions.insert(it, std::move(motion));
        }
        return *this;
    }
    /// Multiplies the speed of `stateName` by the float parameter `parameter`.
    AnimatorController& SetSpeedParameter(const std::string& stateName, std::string parameter,
                                          int layer = 0) {
        if (State* state = FindState(stateName, layer)) state->speedParameter = std::move(parameter);
        return *this;
    }
    State* FindState(const std::string& stateName, int layer = 0) {
        for (State& state : LayerAt(layer).states)
            if (state.name == stateName) return &state;
        return nullptr;
    }

    AnimatorController& AddTransition(Transition transition, int layer = 0) {
        LayerAt(layer).transitions.push_back(std::move(transition));
        return *this;
    }
    /// From `from` to `to` as soon as the conditions hold.
    AnimatorController& AddTransition(std::string from, std::string to, std::vector<Condition> conditions,
                                      int layer = 0) {
        Transition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        return AddTransition(std::move(t), layer);
    }
    /// From `from` to `to` once the normalised time reaches `exitTime` and the conditions hold.
    AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1.0f,
                                          std::vector<Condition> conditions = {}, int layer = 0) {
        Transition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.hasExitTime = true;
        t.exitTime = exitTime;
        return AddTransition(std::move(t), layer);
    }
    /// From `from` (empty: any state) to `to` as soon as the conditions hold, cross-fading the
    /// tracks over `duration` seconds.
    AnimatorController& AddCrossFade(std::string from, std::string to, std::vector<Condition> conditions,
                                     float duration, int layer = 0) {
        Transition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.duration = duration;
        return AddTransition(std::move(t), layer);
    }
    /// From whatever state plays to `to` as soon as the conditions hold.
    AnimatorController& AddAnyStateTransition(std::string to, std::vector<Condition> conditions,
                                              bool canTransitionToSelf = false, int layer = 0) {
        Transition t;
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.canTransitionToSelf = canTransitionToSelf;
        return AddTransition(std::move(t), layer);
    }
    AnimatorController& SetDefaultState(std::string stateName, int layer = 0) {
        LayerAt(layer).defaultState = std::move(stateName);
        return *this;
    }

    static Condition If(std::string parameter) { return {std::move(parameter), ConditionModeEnum::If}; }
    static Condition IfNot(std::string parameter) { return {std::move(parameter), ConditionModeEnum::IfNot}; }
    static Condition Greater(std::string parameter, float threshold) {
        return {std::move(parameter), ConditionModeEnum::Greater, threshold};
    }
    static Condition Less(std::string parameter, float threshold) {
        return {std::move(parameter), ConditionModeEnum::Less, threshold};
    }
    static Condition Equals(std::string parameter, int value) {
        return {std::move(parameter), ConditionModeEnum::Equals, static_cast<float>(value)};
    }
    static Condition NotEqual(std::string parameter, int value) {
        return {std::move(parameter), ConditionModeEnum::NotEqual, static_cast<float>(value)};
    }

private:
    static Layer MakeLayer(std::string name, float weight) {
        Layer layer;
        layer.name = std::move(name);
        layer.defaultWeight = weight;
        return layer;
    }
    Layer& LayerAt(int layer) {
        if (layers.empty()) layers.push_back(MakeLayer("Base Layer", 1.0f));
        while (static_cast<int>(layers.size()) <= layer)
            layers.push_back(MakeLayer("Layer " + std::to_string(layers.size()), 1.0f));
        return layers[static_cast<std::size_t>(layer < 0 ? 0 : layer)];
    }
};

}  // namespace platform
