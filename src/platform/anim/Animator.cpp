#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

using ParameterTypeEnum = AnimatorController::ParameterTypeEnum;
using ConditionModeEnum = AnimatorController::ConditionModeEnum;

// Shorter clips are taken as this long, so that a looping clip cannot spin without bound.
constexpr double kMinimumLength = 1e-3;
// Transitions one layer may take within one advance (guards against ping-pong between states
// whose conditions both hold).
constexpr int kMaxTransitionsPerAdvance = 8;
// Passes of a looping clip whose events fire within one advance; a longer step skips the oldest.
constexpr double kMaxEventPasses = 16.0;
// Rounding slack when comparing clip times accumulated from float frame times.
constexpr double kTimeSlack = 1e-9;

const char* TypeName(ParameterTypeEnum type) {
    switch (type) {
        case ParameterTypeEnum::Float:
            return "float";
        case ParameterTypeEnum::Int:
            return "int";
        case ParameterTypeEnum::Bool:
            return "bool";
        case ParameterTypeEnum::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// --- Controller ------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ++_controllerSerial;
    Compile();
}

void Animator::Compile() {
    _parameters.clear();
    _states.clear();
    _events.clear();
    _conditions.clear();
    _transitions.clear();
    _layers.clear();
    if (!_controller) return;
    const AnimatorController& c = *_controller;
    const std::string& owner = GetGameObject().Name();

    for (const auto& p : c.parameters) {
        int hash = StringToHash(p.name);
        if (FindParameter(hash) >= 0) {
            Log::Error("[Animator] " + owner + ": parameter '" + p.name +
                       "' is declared twice; the first is kept");
            continue;
        }
        _parameters.push_back(
            {hash, p.type, p.defaultFloat, p.defaultInt, p.type == ParameterTypeEnum::Bool && p.defaultBool});
    }

    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const auto& layer = c.layers[li];
        LayerRuntime rt;
        rt.controllerLayer = static_cast<int>(li);
        rt.weight = li == 0 ? 1.0f : layer.defaultWeight;  // the base layer always counts fully
        rt.statesBegin = static_cast<int>(_states.size());
        for (const auto& state : layer.states) {
            StateRuntime s;
            s.nameHash = StringToHash(state.name);
            s.length = std::max(static_cast<double>(state.length), kMinimumLength);
            s.speed = std::max(static_cast<double>(state.speed), 0.0);
            s.loop = state.loop;
            s.eventsBegin = static_cast<int>(_events.size());
            for (std::size_t ei = 0; ei < state.events.size(); ++ei) {
                const auto& e = state.events[ei];
                double t = std::clamp(static_cast<double>(e.time), 0.0, s.length);
                _events.push_back({t, StringToHash(e.functionName), static_cast<int>(ei)});
            }
            s.eventsEnd = static_cast<int>(_events.size());
            std::stable_sort(_events.begin() + s.eventsBegin, _events.end(),
                             [](const EventRuntime& a, const EventRuntime& b) { return a.time < b.time; });
            _states.push_back(s);
        }
        rt.statesEnd = static_cast<int>(_states.size());

        // Any-state transitions are tried before those of the current state.
        rt.transitionsBegin = static_cast<int>(_transitions.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& t : layer.transitions) {
                bool anyState = t.from.empty();
                if (anyState != (pass == 0)) continue;
                TransitionRuntime tr;
                tr.from = anyState ? -1 : FindState(rt, StringToHash(t.from));
                tr.to = FindState(rt, StringToHash(t.to));
                if ((!anyState && tr.from < 0) || tr.to < 0) {
                    Log::Error("[Animator] " + owner + ": transition '" + (anyState ? "Any State" : t.from) +
                               "' -> '" + t.to + "' names a state that does not exist; it is left out");
                    continue;
                }
                tr.hasExitTime = t.hasExitTime;
                tr.exitTime = std::max(static_cast<double>(t.exitTime), 0.0);
                tr.canTransitionToSelf = t.canTransitionToSelf;
                tr.conditionsBegin = static_cast<int>(_conditions.size());
                bool valid = true;
                for (const auto& cond : t.conditions) {
                    int index = FindParameter(StringToHash(cond.parameter));
                    if (index < 0) {
                        Log::Error("[Animator] " + owner + ": a transition to '" + t.to +
                                   "' tests parameter '" + cond.parameter +
                                   "', which does not exist; the transition is left out");
                        valid = false;
                        break;
                    }
                    ParameterTypeEnum type = _parameters[static_cast<std::size_t>(index)].type;
                    bool numeric = type == ParameterTypeEnum::Float || type == ParameterTypeEnum::Int;
                    bool fits = false;
                    switch (cond.mode) {
                        case ConditionModeEnum::If:
                            fits = !numeric;
                            break;
                        case ConditionModeEnum::IfNot:
                            fits = type == ParameterTypeEnum::Bool;
                            break;
                        case ConditionModeEnum::Greater:
                        case ConditionModeEnum::Less:
                            fits = numeric;
                            break;
                        case ConditionModeEnum::Equals:
                        case ConditionModeEnum::NotEqual:
                            fits = type == ParameterTypeEnum::Int;
                            break;
                    }
                    if (!fits) {
                        Log::Error("[Animator] " + owner + ": a transition to '" + t.to + "' tests " +
                                   TypeName(type) + " parameter '" + cond.parameter +
                                   "' in a way that type does not allow; the transition is left out");
                        valid = false;
                        break;
                    }
                    _conditions.push_back({index, cond.mode, cond.threshold});
                }
                if (!valid) {
                    _conditions.resize(static_cast<std::size_t>(tr.conditionsBegin));
                    continue;
                }
                tr.conditionsEnd = static_cast<int>(_conditions.size());
                _transitions.push_back(tr);
            }
        }
        rt.transitionsEnd = static_cast<int>(_transitions.size());

        int initial = rt.statesBegin < rt.statesEnd ? rt.statesBegin : -1;
        if (!layer.defaultState.empty()) {
            int found = FindState(rt, StringToHash(layer.defaultState));
            if (found >= 0)
                initial = found;
            else
                Log::Error("[Animator] " + owner + ": default state '" + layer.defaultState +
                           "' does not exist; the layer starts in its first state");
        }
        _layers.push_back(rt);
        if (initial >= 0) Enter(_layers.back(), initial, 0.0);
    }
}

int Animator::FindState(const LayerRuntime& layer, int hash) const {
    for (int i = layer.statesBegin; i < layer.statesEnd; ++i)
        if (_states[static_cast<std::size_t>(i)].nameHash == hash) return i;
    return -1;
}

// --- Parameters ------------------------------------------------------------------------------

int Animator::FindParameter(int id) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].hash == id) return static_cast<int>(i);
    return -1;
}

void Animator::WarnOnce(int hash, std::string_view message) const {
    if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
    _warned.push_back(hash);
    Log::Warning("[Animator] " + GetGameObject().Name() + ": " + std::string(message));
}

const Animator::ParameterSlot* Animator::Slot(int id, std::string_view name, ParameterTypeEnum type,
                                              const char* operation) const {
    auto label = [&] {
        // Appended, not `"..." + std::string`, which g++ 12 at -O3 warns about falsely.
        return name.empty() ? std::string("with id ").append(std::to_string(id))
                            : std::string("'").append(name).append("'");
    };
    int index = FindParameter(id);
    if (index < 0) {
        WarnOnce(id, std::string(operation) + ": parameter " + label() + " does not exist");
        return nullptr;
    }
    const ParameterSlot& slot = _parameters[static_cast<std::size_t>(index)];
    if (slot.type != type) {
        WarnOnce(id, std::string(operation) + ": parameter " + label() + " is a " + TypeName(slot.type) +
                         ", not a " + TypeName(type));
        return nullptr;
    }
    return &slot;
}

Animator::ParameterSlot* Animator::Slot(int id, std::string_view name, ParameterTypeEnum type,
                                        const char* operation) {
    return const_cast<ParameterSlot*>(static_cast<const Animator*>(this)->Slot(id, name, type, operation));
}

void Animator::SetTrigger(int id) {
    if (auto* s = Slot(id, {}, ParameterTypeEnum::Trigger, "SetTrigger")) s->boolValue = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Trigger, "SetTrigger"))
        s->boolValue = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* s = Slot(id, {}, ParameterTypeEnum::Trigger, "ResetTrigger")) s->boolValue = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Trigger, "ResetTrigger"))
        s->boolValue = false;
}
bool Animator::GetTrigger(int id) const {
    const auto* s = Slot(id, {}, ParameterTypeEnum::Trigger, "GetTrigger");
    return s && s->boolValue;
}
bool Animator::GetTrigger(std::string_view name) const {
    const auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Trigger, "GetTrigger");
    return s && s->boolValue;
}
void Animator::SetBool(int id, bool value) {
    if (auto* s = Slot(id, {}, ParameterTypeEnum::Bool, "SetBool")) s->boolValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Bool, "SetBool")) s->boolValue = value;
}
bool Animator::GetBool(int id) const {
    const auto* s = Slot(id, {}, ParameterTypeEnum::Bool, "GetBool");
    return s && s->boolValue;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Bool, "GetBool");
    return s && s->boolValue;
}
void Animator::SetFloat(int id, float value) {
    if (auto* s = Slot(id, {}, ParameterTypeEnum::Float, "SetFloat")) s->floatValue = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Float, "SetFloat")) s->floatValue = value;
}
float Animator::GetFloat(int id) const {
    const auto* s = Slot(id, {}, ParameterTypeEnum::Float, "GetFloat");
    return s ? s->floatValue : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Float, "GetFloat");
    return s ? s->floatValue : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (auto* s = Slot(id, {}, ParameterTypeEnum::Int, "SetInteger")) s->intValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Int, "SetInteger")) s->intValue = value;
}
int Animator::GetInteger(int id) const {
    const auto* s = Slot(id, {}, ParameterTypeEnum::Int, "GetInteger");
    return s ? s->intValue : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* s = Slot(StringToHash(name), name, ParameterTypeEnum::Int, "GetInteger");
    return s ? s->intValue : 0;
}

// --- States and layers -----------------------------------------------------------------------

void Animator::Enter(LayerRuntime& layer, int state, double time) {
    layer.state = state;
    layer.time = time;
    layer.justEntered = time <= 0.0;
    ++layer.serial;
}

void Animator::PlayState(int stateHash, std::string_view name, int layer, float normalizedTime) {
    auto label = [&] {
        return name.empty() ? std::string("with id ").append(std::to_string(stateHash))
                            : std::string("'").append(name).append("'");
    };
    if (layer < 0 || layer >= LayerCount()) {
        WarnOnce(stateHash,
                 "Play: state " + label() + ": layer " + std::to_string(layer) + " does not exist");
        return;
    }
    LayerRuntime& rt = _layers[static_cast<std::size_t>(layer)];
    int state = FindState(rt, stateHash);
    if (state < 0) {
        WarnOnce(stateHash, "Play: state " + label() + " does not exist in layer " + std::to_string(layer));
        return;
    }
    const StateRuntime& s = _states[static_cast<std::size_t>(state)];
    Enter(rt, state, std::max(0.0, static_cast<double>(normalizedTime)) * s.length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& rt = _layers[static_cast<std::size_t>(layer)];
    if (rt.state < 0) return info;
    const StateRuntime& s = _states[static_cast<std::size_t>(rt.state)];
    const auto& cs = _controller->layers[static_cast<std::size_t>(rt.controllerLayer)]
                         .states[static_cast<std::size_t>(rt.state - rt.statesBegin)];
    info.nameHash = s.nameHash;
    info.name = cs.name;
    info.normalizedTime = static_cast<float>(rt.time / s.length);
    info.length = static_cast<float>(s.length);
    info.speed = static_cast<float>(s.speed);
    info.loop = s.loop;
    return info;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return _layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= LayerCount()) return;  // the base layer's weight is fixed at 1
    _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- Events ----------------------------------------------------------------------------------

void Animator::AddEventHandler(std::string_view name, std::function<void()> handler) {
    if (!handler) return;
    _handlers.push_back({StringToHash(name), std::move(handler), false});
}

void Animator::RemoveEventHandler(std::string_view name) {
    int hash = StringToHash(name);
    for (Handler& h : _handlers)
        if (h.nameHash == hash) h.removed = true;
    if (_dispatchDepth == 0)
        std::erase_if(_handlers, [](const Handler& h) { return h.removed; });
    else
        _handlersNeedCompaction = true;
}

void Animator::CallHandlers(int nameHash, const LayerRuntime& layer, int eventIndex) {
    ++_dispatchDepth;
    bool handled = false;
    // Handlers added while dispatching are first called by the next event.
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_handlers[i].nameHash != nameHash || _handlers[i].removed) continue;
        handled = true;
        _handlers[i].call();
    }
    if (--_dispatchDepth == 0 && _handlersNeedCompaction) {
        std::erase_if(_handlers, [](const Handler& h) { return h.removed; });
        _handlersNeedCompaction = false;
    }
    if (!handled && _controller) {
        const auto& cs = _controller->layers[static_cast<std::size_t>(layer.controllerLayer)]
                             .states[static_cast<std::size_t>(layer.state - layer.statesBegin)];
        const std::string& function = cs.events[static_cast<std::size_t>(eventIndex)].functionName;
        WarnOnce(nameHash, "animation event '" + function + "' of state '" + cs.name + "' has no handler");
    }
}

bool Animator::FireEvents(LayerRuntime& layer, int layerIndex, double from, double to) {
    const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
    if (s.eventsBegin == s.eventsEnd) return true;
    const uint32_t serial = layer.serial;
    const uint32_t controllerSerial = _controllerSerial;
    bool includeFrom = layer.justEntered;
    // After a handler ran, the layer may be gone (new controller) or in another state.
    auto unchanged = [&] {
        return _controllerSerial == controllerSerial &&
               _layers[static_cast<std::size_t>(layerIndex)].serial == serial;
    };

    if (!s.loop) {
        for (int i = s.eventsBegin; i < s.eventsEnd; ++i) {
            const EventRuntime e = _events[static_cast<std::size_t>(i)];
            bool after = includeFrom ? e.time >= from - kTimeSlack : e.time > from + kTimeSlack;
            if (!after || e.time > to + kTimeSlack) continue;
            CallHandlers(e.nameHash, layer, e.eventIndex);
            if (!unchanged()) return false;
        }
        return true;
    }

    // A looping clip: its events repeat at every pass, in time order across passes.
    const double length = s.length;
    if (to - from > kMaxEventPasses * length) {
        from = to - kMaxEventPasses * length;
        includeFrom = false;
    }
    const double firstPass = std::floor((from - kTimeSlack) / length);
    const double lastPass = std::floor((to + kTimeSlack) / length);
    for (double pass = std::max(firstPass, 0.0); pass <= lastPass; pass += 1.0) {
        for (int i = s.eventsBegin; i < s.eventsEnd; ++i) {
            const EventRuntime e = _events[static_cast<std::size_t>(i)];
            const double at = pass * length + e.time;
            bool after = includeFrom ? at >= from - kTimeSlack : at > from + kTimeSlack;
            if (!after || at > to + kTimeSlack) continue;
            CallHandlers(e.nameHash, layer, e.eventIndex);
            if (!unchanged()) return false;
        }
    }
    return true;
}

// --- Transitions -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const TransitionRuntime& t) const {
    for (int i = t.conditionsBegin; i < t.conditionsEnd; ++i) {
        const ConditionRuntime& c = _conditions[static_cast<std::size_t>(i)];
        const ParameterSlot& p = _parameters[static_cast<std::size_t>(c.parameter)];
        const float value = p.type == ParameterTypeEnum::Int ? static_cast<float>(p.intValue) : p.floatValue;
        bool holds = false;
        switch (c.mode) {
            case ConditionModeEnum::If:
                holds = p.boolValue;
                break;
            case ConditionModeEnum::IfNot:
                holds = !p.boolValue;
                break;
            case ConditionModeEnum::Greater:
                holds = value > c.threshold;
                break;
            case ConditionModeEnum::Less:
                holds = value < c.threshold;
                break;
            case ConditionModeEnum::Equals:
                holds = p.intValue == static_cast<int>(c.threshold);
                break;
            case ConditionModeEnum::NotEqual:
                holds = p.intValue != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const TransitionRuntime& t) {
    for (int i = t.conditionsBegin; i < t.conditionsEnd; ++i) {
        ParameterSlot& p =
            _parameters[static_cast<std::size_t>(_conditions[static_cast<std::size_t>(i)].parameter)];
        if (p.type == ParameterTypeEnum::Trigger) p.boolValue = false;
    }
}

// Exit times met by standing still: a one-shot clip past its exit time (held there), or any
// exit time of 1 or more on a looping clip once reached.
int Animator::FindReadyTransition(const LayerRuntime& layer) const {
    const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
    const double normalized = layer.time / s.length;
    for (int i = layer.transitionsBegin; i < layer.transitionsEnd; ++i) {
        const TransitionRuntime& t = _transitions[static_cast<std::size_t>(i)];
        if (t.from >= 0 && t.from != layer.state) continue;
        if (t.from < 0 && t.to == layer.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            bool periodic = s.loop && t.exitTime < 1.0;
            if (periodic || normalized + kTimeSlack < t.exitTime) continue;
        }
        if (ConditionsHold(t)) return i;
    }
    return -1;
}

// The earliest exit time crossed in clip time (from, to] whose transition's conditions hold.
int Animator::FindExitCrossing(const LayerRuntime& layer, double from, double to, double& crossing) const {
    const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
    int best = -1;
    for (int i = layer.transitionsBegin; i < layer.transitionsEnd; ++i) {
        const TransitionRuntime& t = _transitions[static_cast<std::size_t>(i)];
        if (!t.hasExitTime) continue;
        if (t.from >= 0 && t.from != layer.state) continue;
        if (t.from < 0 && t.to == layer.state && !t.canTransitionToSelf) continue;
        double at;
        if (s.loop && t.exitTime < 1.0) {
            // The first point exitTime + k passes, k whole, after `from`.
            double k = std::floor(from / s.length - t.exitTime + kTimeSlack) + 1.0;
            at = (std::max(k, 0.0) + t.exitTime) * s.length;
        } else {
            at = t.exitTime * s.length;
            if (at <= from + kTimeSlack) continue;  // already past: FindReadyTransition takes it
        }
        if (at > to + kTimeSlack) continue;
        if (best >= 0 && at >= crossing) continue;
        if (!ConditionsHold(t)) continue;
        best = i;
        crossing = at;
    }
    return best;
}

// --- Advancing -------------------------------------------------------------------------------

void Animator::Update() {
    Advance(_updateMode == UpdateModeEnum::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Advance(float seconds) {
    if (!_controller) return;
    const double dt = std::max(0.0, static_cast<double>(seconds) * _speed);
    const uint32_t controllerSerial = _controllerSerial;

    for (std::size_t li = 0; li < _layers.size(); ++li) {
        double remaining = dt;  // animator seconds still to play in this layer
        for (int taken = 0; taken <= kMaxTransitionsPerAdvance; ++taken) {
            LayerRuntime& layer = _layers[li];
            if (layer.state < 0) break;
            if (taken < kMaxTransitionsPerAdvance) {
                if (int t = FindReadyTransition(layer); t >= 0) {
                    const TransitionRuntime& tr = _transitions[static_cast<std::size_t>(t)];
                    ConsumeTriggers(tr);
                    Enter(layer, tr.to, 0.0);
                    continue;
                }
            }
            const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
            const double from = layer.time;
            const double to = from + remaining * s.speed;
            double crossing = to;
            int exit = taken < kMaxTransitionsPerAdvance ? FindExitCrossing(layer, from, to, crossing) : -1;
            const double end = exit >= 0 ? crossing : to;
            if (!FireEvents(layer, static_cast<int>(li), from, end)) {
                // A handler played another state or replaced the controller: what it set stands.
                break;
            }
            if (_controllerSerial != controllerSerial) return;
            LayerRuntime& current = _layers[li];
            current.time = end;
            current.justEntered = false;
            if (exit < 0) break;
            const TransitionRuntime& tr = _transitions[static_cast<std::size_t>(exit)];
            remaining = s.speed > 0.0 ? std::max(0.0, (to - crossing) / s.speed) : 0.0;
            ConsumeTriggers(tr);
            Enter(current, tr.to, 0.0);
        }
        if (_controllerSerial != controllerSerial) return;
    }
}

}  // namespace platform
