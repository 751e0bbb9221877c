#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

/// What an `Animator` runs: its parameters with their defaults and, per layer, the states and the
/// transitions between them. A plain description built in code; an animator keeps a shared copy
/// and resolves the names once, when the controller is set, so nothing here is looked up per frame.
///
/// Layers: layer 0 is the base layer; further layers run their own state machine with a weight
/// that users read and write on the animator (nothing is blended yet: clips carry no property
/// tracks, only events).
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

    struct State {
        std::string name;
        float length = 1.0f;  ///< clip length in seconds (at speed 1)
        bool loop = false;
        float speed = 1.0f;  ///< clip seconds per animator second; 0 holds the clip
        std::vector<ClipEvent> events;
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
    /// `canTransitionToSelf`. Transitions are instant; the triggers a taken transition tests are
    /// consumed.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
    };

    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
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
    AnimatorController& AddState(std::string name, float length, bool loop = false, float speed = 1.0f,
                                 int layer = 0) {
        LayerAt(layer).states.push_back({std::move(name), length, loop, speed, {}});
        return *this;
    }
    /// Adds an event to the state named `stateName` of `layer` (ignored when there is none).
    AnimatorController& AddEvent(const std::string& stateName, float time, std::string functionName,
                                 int layer = 0) {
        for (State& state : LayerAt(layer).states)
            if (state.name == stateName) {
                state.events.push_back({time, std::move(functionName)});
                break;
            }
        return *this;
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
