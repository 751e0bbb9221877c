/*
 * Runs a controller's layered state machines. Compile flattens the controller into arrays linked
 * by index, Advance moves each layer through its states and fires clip events, and EvaluateTracks
 * blends the states into property values and writes them. Parameters are the input: setters fill
 * slots that conditions, speeds and blends read later. An event handler may change a state or
 * replace the controller in the middle of an advance, so serial numbers on the animator and on
 * each layer tell the running code when its indices and references are stale.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationModule.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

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
// Rounding slack when comparing normalised times accumulated from float frame times: 25 frames
// of 0.02 s (a float) fall 2e-8 short of a 0.5 s clip's end, whose values they already show.
constexpr double kTimeSlack = 1e-6;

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

// Seconds into a clip of `length` at normalised time `normalized`: a looping clip wraps, a
// one-shot clip holds its ends.
double ClipSeconds(double normalized, bool loop, double length) {
    // At normalised time 2.25 a looping clip of 2 s is at 0.5 s, while a one-shot clip stays at 2
    // s. A looping clip at exactly 1 shows its start, not its end.
    if (loop) return (normalized - std::floor(normalized)) * length;
    return std::clamp(normalized, 0.0, 1.0) * length;
}

// The angle equal to `degrees` (modulo 360) nearest to `reference`.
float NearestAngle(float degrees, float reference) {
    // std::remainder gives a difference between -180 and 180, so 350 seen from 10 becomes -10.
    return reference + std::remainder(degrees - reference, 360.0f);
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------

void Animator::Awake() { AnimationModule::Of(Application::Current()).AddLive(); }

void Animator::OnEnable() { AnimationModule::Of(Application::Current()).Register(*this); }

void Animator::OnDisable() {
    // Looks the module up without installing it, unlike OnEnable: when there is none, there is
    // nothing to unregister from.
    if (auto* module = Application::Current().Module<AnimationModule>()) module->Unregister(*this);
}

void Animator::OnDestroy() {
    if (auto* module = Application::Current().Module<AnimationModule>()) {
        // After an OnDisable has already unregistered the animator, this finds no entry and
        // changes nothing; RemoveLive balances the AddLive made in Awake.
        module->Unregister(*this);
        module->RemoveLive();
    }
}

void Animator::AdvanceFrame() {
    Advance(_updateMode == UpdateModeEnum::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// --- Controller ------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Raised before the arrays are rebuilt, so that an Advance or FireEvents further up the call
    // stack sees that its indices belong to the old ones. Setting the same controller again also
    // restarts everything.
    ++_controllerSerial;
    Compile();
}

// Appends one clip to the shared arrays and returns its index in _motions. The clip's events and
// tracks are pushed without a gap, so a begin and an end index are enough to find them.
int Animator::CompileMotion(float threshold, double length,
                            const std::vector<AnimatorController::ClipEvent>& events,
                            const std::vector<AnimatorController::Track>& tracks) {
    MotionRuntime m;
    m.threshold = threshold;
    // The minimum also keeps the divisions by length, here and in Advance, away from zero.
    m.length = std::max(length, kMinimumLength);
    m.eventsBegin = static_cast<int>(_events.size());
    for (const auto& e : events) {
        // Event times outside the clip are moved to its ends, then stored as a fraction of the
        // length: in a 2 s clip an event at 0.5 s is stored as 0.25 and one at 3 s as 1.
        double t = std::clamp(static_cast<double>(e.time), 0.0, m.length);
        _events.push_back({t / m.length, StringToHash(e.functionName), &e});
    }
    m.eventsEnd = static_cast<int>(_events.size());
    // Sorts just this clip's part of _events. Events at the same time keep their authored order
    // and fire in it.
    std::stable_sort(_events.begin() + m.eventsBegin, _events.end(),
                     [](const EventRuntime& a, const EventRuntime& b) { return a.at < b.at; });
    m.tracksBegin = static_cast<int>(_tracks.size());
    for (const auto& track : tracks) {
        // Tracks with the same path and property share one binding, whichever state or layer they
        // come from. That is what lets EvaluateTracks sum and layer them in one place and write
        // the property once.
        int binding = -1;
        for (std::size_t i = 0; i < _bindings.size(); ++i)
            if (_bindings[i].path == track.path && _bindings[i].property == track.property)
                binding = static_cast<int>(i);
        if (binding < 0) {
            Binding b;
            b.path = track.path;
            b.property = track.property;
            b.propertyHash = StringToHash(track.property);
            _bindings.push_back(std::move(b));
            binding = static_cast<int>(_bindings.size()) - 1;
        }
        // Stores the address of the curve inside the controller, not a copy; it stays valid as
        // long as _controller holds that controller.
        _tracks.push_back({binding, &track.curve});
    }
    m.tracksEnd = static_cast<int>(_tracks.size());
    _motions.push_back(m);
    return static_cast<int>(_motions.size()) - 1;
}

// Returns -1 both for an empty name, silently, and for a missing or non-float parameter, with an
// error. Callers store the -1, and StateSpeed and WeighMotions then work without a parameter.
int Animator::FloatParameterFor(const std::string& name, const std::string& stateName, const char* use) {
    if (name.empty()) return -1;
    int index = FindParameter(StringToHash(name));
    if (index >= 0 && _parameters[static_cast<std::size_t>(index)].type == ParameterTypeEnum::Float)
        return index;
    Log::Error("[Animator] " + GetGameObject().Name() + ": state '" + stateName + "' takes its " + use +
               " from '" + name + "', which is no float parameter; it is left out");
    return -1;
}

// Rebuilds the runtime arrays from the controller, putting parameters back to their defaults and
// layers back to their initial states. The order matters: parameters come first because states and
// conditions refer to them by index, and a layer's states come before its transitions for the same
// reason.
void Animator::Compile() {
    _parameters.clear();
    _states.clear();
    _motions.clear();
    _events.clear();
    _tracks.clear();
    _bindings.clear();
    _conditions.clear();
    _transitions.clear();
    _layers.clear();
    if (!_controller) return;
    const AnimatorController& c = *_controller;
    const std::string& owner = GetGameObject().Name();

    for (const auto& p : c.parameters) {
        int hash = StringToHash(p.name);
        // Parameters are told apart by hash alone. FindParameter returns the first match, so a
        // second entry could never be reached.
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
        // blendWeight is the weight in effect and follows weight in Advance; starting them equal
        // means no fade when a controller is set.
        rt.blendWeight = rt.weight;
        // Seconds for a change of weight from 0 to 1. Zero, which the base layer and non-finite
        // values get, makes a change take effect at once.
        rt.weightFade = li > 0 && std::isfinite(layer.weightFade) ? std::max(0.0f, layer.weightFade) : 0.0;
        rt.statesBegin = static_cast<int>(_states.size());
        for (const auto& state : layer.states) {
            StateRuntime s;
            s.nameHash = StringToHash(state.name);
            s.source = &state;
            // A negative speed becomes zero. Time in a state therefore does not run backwards,
            // which the searches for events and exit times between from and to depend on.
            s.speed = std::max(static_cast<double>(state.speed), 0.0);
            s.loop = state.loop;
            s.speedParameter = FloatParameterFor(state.speedParameter, state.name, "speed");
            s.blendParameter = -1;
            s.motionsBegin = static_cast<int>(_motions.size());
            // Either branch compiles at least one motion, which WeighMotions needs. Motions keep
            // the order given, and the blend expects their thresholds to ascend in it. If the
            // blend parameter cannot be used, the motions are still compiled and the first one
            // plays alone.
            if (!state.blendParameter.empty() && !state.motions.empty()) {
                s.blendParameter = FloatParameterFor(state.blendParameter, state.name, "blend");
                for (const auto& m : state.motions) CompileMotion(m.threshold, m.length, m.events, m.tracks);
            } else {
                if (!state.blendParameter.empty())
                    Log::Error("[Animator] " + owner + ": blend state '" + state.name +
                               "' has no motions; it plays as a plain state");
                CompileMotion(0.0f, state.length, state.events, state.tracks);
            }
            s.motionsEnd = static_cast<int>(_motions.size());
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
                // -1 in from marks a transition from any state. A source that is not found gives
                // -1 too, so the check below must also look at anyState.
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
                // A fade of infinite length would never finish, so a non-finite duration becomes
                // an immediate change, as zero is.
                tr.duration =
                    std::isfinite(t.duration) ? std::max(static_cast<double>(t.duration), 0.0) : 0.0;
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
                    // ConditionsHold reads the slot field that the mode implies without checking
                    // the type again, so a mismatch has to be caught here. A trigger can be tested
                    // only for being set, and equality is left to integers.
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
                    // Removes the conditions already added for the rejected transition, which no
                    // range would refer to. If it began at 4 and two were accepted before the bad
                    // one, the size goes from 6 back to 4.
                    _conditions.resize(static_cast<std::size_t>(tr.conditionsBegin));
                    continue;
                }
                tr.conditionsEnd = static_cast<int>(_conditions.size());
                _transitions.push_back(tr);
            }
        }
        rt.transitionsEnd = static_cast<int>(_transitions.size());

        // The first state is the fallback. A layer without states keeps -1, and Advance and
        // EvaluateTracks skip it.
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
        // Enters the copy inside _layers, because Enter changes the layer it is given and rt is no
        // longer the live one. Time 0 lets events at the very start of the clip fire in the first
        // advance.
        if (initial >= 0) Enter(_layers.back(), initial, 0.0);
    }
    _motionWeights.assign(_motions.size(), 0.0f);
    _touched.clear();
    // The stamps and the written flag let a binding into each of these lists at most once, so the
    // binding count is enough room and evaluation does not have to grow them.
    _touched.reserve(_bindings.size());
    _stateTouched.clear();
    _stateTouched.reserve(_bindings.size());
    _written.clear();
    _written.reserve(_bindings.size());
    // The objects are looked up at the first evaluation and not here, so children and components
    // may still be added after the controller is set.
    _bindingsDirty = !_bindings.empty();
}

int Animator::FindState(const LayerRuntime& layer, int hash) const {
    // Searches this layer's states only, so different layers may use the same state name.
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
    // The hash alone decides: once a missing parameter has been reported by one operation, other
    // operations on it stay silent. Compile does not clear the list, so this also holds across
    // controllers.
    if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
    _warned.push_back(hash);
    Log::Warning("[Animator] " + GetGameObject().Name() + ": " + std::string(message));
}

// Finds a parameter and checks its type. A missing or mismatched one is reported once and gives
// null, which makes setters do nothing and getters return false or 0. An empty name means the
// caller had only the id, and it affects only the message.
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
    // Shares the const lookup; the cast merely removes the const added on this line, as this
    // overload runs on a non-const animator.
    return const_cast<ParameterSlot*>(static_cast<const Animator*>(this)->Slot(id, name, type, operation));
}

void Animator::SetTrigger(int id) {
    // A trigger lives in boolValue and stays set until a transition that tests it is taken,
    // ResetTrigger clears it or the parameters are compiled again.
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
    // Reading a trigger does not use it up.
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
    // A result of 0 can also mean that the parameter is missing or of another type.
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
    // FireEvents normally leaves out events exactly at the start of a step, as the step before has
    // fired them. A state entered at 0 had no such step, so its first one includes them; entering
    // at a later time does not.
    layer.justEntered = time <= 0.0;
    // Drops any running cross-fade, so a state entered by PlayState shows at once. Take sets up
    // its own fade after this call.
    layer.fadeFrom = -1;
    // Changes even when the same state is entered again, so FireEvents notices a restart as well
    // as a switch.
    ++layer.serial;
}

// Uses up the triggers and enters the target, fading from the state that was current. A fade
// already running is dropped: the new one starts from that state alone, not from the mix being
// shown.
void Animator::Take(LayerRuntime& layer, const TransitionRuntime& transition) {
    ConsumeTriggers(transition);
    // Saved first, because Enter overwrites both the state and its time.
    const int from = layer.state;
    const double fromTime = layer.time;
    Enter(layer, transition.to, 0.0);
    if (transition.duration > 0.0) {
        layer.fadeFrom = from;
        layer.fadeFromTime = fromTime;
        layer.fadeElapsed = 0.0;
        layer.fadeDuration = transition.duration;
    }
}

void Animator::AdvanceFade(LayerRuntime& layer, double seconds) {
    if (layer.fadeFrom < 0) return;
    layer.fadeElapsed += seconds;
    if (layer.fadeElapsed >= layer.fadeDuration) {
        layer.fadeFrom = -1;
        return;
    }
    const StateRuntime& from = _states[static_cast<std::size_t>(layer.fadeFrom)];
    // The state being left keeps playing while it fades out, but only its time moves: its events
    // no longer fire and its transitions are not tried. A step of 0.5 s at speed 2 in a 4 s clip
    // adds 0.25.
    layer.fadeFromTime += seconds * StateSpeed(from) / StateLength(from);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<std::size_t>(layer)].fadeFrom >= 0;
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
    // Restarts the state even if it is already playing. With 0.0 as the first argument std::max
    // also turns NaN into 0, as it does a negative time.
    Enter(rt, state, std::max(0.0, static_cast<double>(normalizedTime)));
}

// Fills this state's part of _motionWeights with weights that add up to 1 and returns the
// strongest motion, whose events FireEvents uses. The weights follow the parameter's value at the
// time of the call, so code that reads them calls this first.
int Animator::WeighMotions(const StateRuntime& s) const {
    const int first = s.motionsBegin, last = s.motionsEnd - 1;
    for (int i = first; i <= last; ++i) _motionWeights[static_cast<std::size_t>(i)] = 0.0f;
    if (s.blendParameter < 0 || first == last) {
        _motionWeights[static_cast<std::size_t>(first)] = 1.0f;
        return first;
    }
    const float value = _parameters[static_cast<std::size_t>(s.blendParameter)].floatValue;
    auto threshold = [&](int i) { return _motions[static_cast<std::size_t>(i)].threshold; };
    if (!(value > threshold(first))) {  // also NaN
        _motionWeights[static_cast<std::size_t>(first)] = 1.0f;
        return first;
    }
    if (value >= threshold(last)) {
        _motionWeights[static_cast<std::size_t>(last)] = 1.0f;
        return last;
    }
    // With thresholds 0, 1 and 3 and a value of 1.5, upper stops at the third motion and w is 0.5
    // / 2 = 0.25. The weights become 0, 0.75 and 0.25, and the second motion is returned. At w =
    // 0.5 the lower motion wins.
    int upper = first + 1;
    while (threshold(upper) <= value) ++upper;  // thresholds are sorted; value < the last one
    const int lower = upper - 1;
    const float span = threshold(upper) - threshold(lower);
    const float w = span > 0.0f ? (value - threshold(lower)) / span : 1.0f;
    _motionWeights[static_cast<std::size_t>(lower)] = 1.0f - w;
    _motionWeights[static_cast<std::size_t>(upper)] = w;
    return w > 0.5f ? upper : lower;
}

double Animator::StateLength(const StateRuntime& s) const {
    if (s.motionsEnd - s.motionsBegin == 1) return _motions[static_cast<std::size_t>(s.motionsBegin)].length;
    // A blend's length is the weighted mean of its motions' lengths: 1 s at weight 0.75 and 2 s at
    // 0.25 make 1.25 s. The motions share one normalised time, so they stay in step although their
    // lengths differ.
    WeighMotions(s);
    double length = 0.0;
    for (int i = s.motionsBegin; i < s.motionsEnd; ++i)
        length += _motionWeights[static_cast<std::size_t>(i)] * _motions[static_cast<std::size_t>(i)].length;
    return std::max(length, kMinimumLength);
}

double Animator::StateSpeed(const StateRuntime& s) const {
    if (s.speedParameter < 0) return s.speed;
    const double factor = _parameters[static_cast<std::size_t>(s.speedParameter)].floatValue;
    // The parameter multiplies the state's own speed. A negative value stops the state and does
    // not play it in reverse.
    return factor > 0.0 ? s.speed * factor : 0.0;  // also NaN
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= LayerCount()) return info;
    const LayerRuntime& rt = _layers[static_cast<std::size_t>(layer)];
    if (rt.state < 0) return info;
    const StateRuntime& s = _states[static_cast<std::size_t>(rt.state)];
    info.nameHash = s.nameHash;
    info.name = s.source->name;
    // Not wrapped or clamped: a looping state halfway through its third pass reports 2.5, and a
    // one-shot state goes on counting past 1 while it holds its end.
    info.normalizedTime = static_cast<float>(rt.time);
    info.length = static_cast<float>(StateLength(s));
    info.speed = static_cast<float>(StateSpeed(s));
    info.loop = s.loop;
    return info;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    // The weight asked for; during a weight fade the one in effect, blendWeight, still trails it.
    return _layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= LayerCount()) return;  // the base layer's weight is fixed at 1
    LayerRuntime& rt = _layers[static_cast<std::size_t>(layer)];
    rt.weight = weight >= 0.0f ? std::min(weight, 1.0f) : 0.0f;  // NaN counts as 0
    // Without a fade the new weight counts at once; otherwise Advance moves blendWeight towards it
    // step by step.
    if (rt.weightFade <= 0.0) rt.blendWeight = rt.weight;
}

// --- Events ----------------------------------------------------------------------------------

void Animator::AddEventHandler(std::string_view name, std::function<void()> handler) {
    if (!handler) return;
    // Replaces nothing: several handlers may share a name and are called in the order they were
    // added.
    _handlers.push_back({StringToHash(name), std::move(handler), false});
}

void Animator::RemoveEventHandler(std::string_view name) {
    int hash = StringToHash(name);
    // The mark takes effect at once, so a handler removed during a dispatch is not called later in
    // it. Erasing has to wait, because it would shift the entries that CallHandlers is walking by
    // index.
    for (Handler& h : _handlers)
        if (h.nameHash == hash) h.removed = true;
    if (_dispatchDepth == 0)
        std::erase_if(_handlers, [](const Handler& h) { return h.removed; });
    else
        _handlersNeedCompaction = true;
}

void Animator::CallHandlers(const EventRuntime& event, const StateRuntime& state) {
    ++_dispatchDepth;
    bool handled = false;
    // Handlers added while dispatching are first called by the next event.
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_handlers[i].nameHash != event.nameHash || _handlers[i].removed) continue;
        handled = true;
        _handlers[i].call();
    }
    // The depth counts nested dispatches, and only the outermost one may erase entries, since the
    // others still hold indices into the list.
    if (--_dispatchDepth == 0 && _handlersNeedCompaction) {
        std::erase_if(_handlers, [](const Handler& h) { return h.removed; });
        _handlersNeedCompaction = false;
    }
    // Only a handler can replace the controller, so without one the names are still valid.
    if (!handled)
        WarnOnce(event.nameHash, "animation event '" + event.source->functionName + "' of state '" +
                                     state.source->name + "' has no handler");
}

// Calls the handlers for events in normalised time after from and up to to, including from itself
// right after entry. In a blend only the strongest motion's events fire. Returns false as soon as
// a handler has entered a state in this layer or replaced the controller; the caller must then not
// go on with its references or store its own time.
bool Animator::FireEvents(LayerRuntime& layer, int layerIndex, double from, double to) {
    const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
    const int motion = WeighMotions(s);
    const MotionRuntime& m = _motions[static_cast<std::size_t>(motion)];
    if (m.eventsBegin == m.eventsEnd) return true;
    const uint32_t serial = layer.serial;
    const uint32_t controllerSerial = _controllerSerial;
    bool includeFrom = layer.justEntered;
    // After a handler ran, the layer may be gone (new controller) or in another state.
    auto unchanged = [&] {
        return _controllerSerial == controllerSerial &&
               _layers[static_cast<std::size_t>(layerIndex)].serial == serial;
    };

    if (!s.loop) {
        for (int i = m.eventsBegin; i < m.eventsEnd; ++i) {
            // A copy, because a handler that sets a controller rebuilds _events while this event
            // is still being dispatched.
            const EventRuntime e = _events[static_cast<std::size_t>(i)];
            // The slack on both ends makes an event fire in exactly one of two adjoining steps. If
            // a step ends at 0.4999995, an event at 0.5 already fires in it; the next step starts
            // there and leaves the event out, as 0.5 is within the slack.
            bool after = includeFrom ? e.at >= from - kTimeSlack : e.at > from + kTimeSlack;
            if (!after || e.at > to + kTimeSlack) continue;
            CallHandlers(e, s);
            if (!unchanged()) return false;
        }
        return true;
    }

    // A looping clip: its events repeat at every pass, in time order across passes.
    if (to - from > kMaxEventPasses) {
        // Keeps the newest passes: a step from 0 to 20 is cut to one from 4 to 20. The start is
        // then no longer the point of entry, so events exactly on it are left out.
        from = to - kMaxEventPasses;
        includeFrom = false;
    }
    const double firstPass = std::floor(from - kTimeSlack);
    const double lastPass = std::floor(to + kTimeSlack);
    // From 1.8 to 2.3, passes 1 and 2 are searched. Events at 0.25 and 0.9 lie at 1.25, 1.9, 2.25
    // and 2.9, of which 1.9 and 2.25 fire.
    for (double pass = std::max(firstPass, 0.0); pass <= lastPass; pass += 1.0) {
        for (int i = m.eventsBegin; i < m.eventsEnd; ++i) {
            const EventRuntime e = _events[static_cast<std::size_t>(i)];
            const double at = pass + e.at;
            bool after = includeFrom ? at >= from - kTimeSlack : at > from + kTimeSlack;
            if (!after || at > to + kTimeSlack) continue;
            CallHandlers(e, s);
            if (!unchanged()) return false;
        }
    }
    return true;
}

// --- Transitions -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const TransitionRuntime& t) const {
    // Every condition must hold. An empty list holds too, so a transition without conditions
    // depends on its exit time alone, or is ready at once if it has none.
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
                // The cast drops any fraction, so a threshold of 2.9 tests for 2.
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
        // Clears just the triggers that the taken transition tests; others stay set. Layers
        // advance in order and share the parameters, so a trigger tested in two layers is used up
        // by the first one that takes its transition.
        if (p.type == ParameterTypeEnum::Trigger) p.boolValue = false;
    }
}

// Exit times met by standing still: a one-shot clip past its exit time (held there), or any
// exit time of 1 or more on a looping clip once reached.
int Animator::FindReadyTransition(const LayerRuntime& layer) const {
    const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
    const double normalized = layer.time;
    // The first match wins, which makes the compiled order the priority: any-state transitions
    // first, then those of the current state, both as authored.
    for (int i = layer.transitionsBegin; i < layer.transitionsEnd; ++i) {
        const TransitionRuntime& t = _transitions[static_cast<std::size_t>(i)];
        if (t.from >= 0 && t.from != layer.state) continue;
        // Without this an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (t.from < 0 && t.to == layer.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            // An exit time of 0.5 on a looping clip comes round once per pass, so being beyond it
            // means nothing; FindExitCrossing handles those.
            bool periodic = s.loop && t.exitTime < 1.0;
            if (periodic || normalized + kTimeSlack < t.exitTime) continue;
        }
        if (ConditionsHold(t)) return i;
    }
    return -1;
}

// The earliest exit time crossed in normalised time (from, to] whose transition's conditions hold.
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
            double k = std::floor(from - t.exitTime + kTimeSlack) + 1.0;
            // With an exit time of 0.75 and from at 1.8, k is floor(1.05) + 1 = 2 and the next
            // crossing is 2.75, as 1.75 has gone by.
            at = std::max(k, 0.0) + t.exitTime;
        } else {
            at = t.exitTime;
            if (at <= from + kTimeSlack) continue;  // already past: FindReadyTransition takes it
        }
        if (at > to + kTimeSlack) continue;
        // Of two crossings at the same time the earlier transition in the list wins. The value
        // passed in by the caller is compared only after a first candidate has replaced it, and it
        // stays as it was when nothing is found.
        if (best >= 0 && at >= crossing) continue;
        if (!ConditionsHold(t)) continue;
        best = i;
        crossing = at;
    }
    return best;
}

// --- Advancing -------------------------------------------------------------------------------

void Animator::Advance(float seconds) {
    if (!_controller) return;
    // A negative speed or step counts as zero. A step of zero still takes transitions that are
    // ready and writes the tracks.
    const double dt = std::max(0.0, static_cast<double>(seconds) * _speed);
    const uint32_t controllerSerial = _controllerSerial;

    for (std::size_t li = 0; li < _layers.size(); ++li) {
        // Runs before any transition is taken, so a fade that starts in this advance begins at
        // zero and its first frame still shows the old state.
        AdvanceFade(_layers[li], dt);
        if (LayerRuntime& layer = _layers[li]; layer.blendWeight != layer.weight) {
            // With a fade of 0.5 s, a step of 0.1 s moves the weight by 0.2; the min and max below
            // stop it at the target.
            const float step = layer.weightFade > 0.0 ? static_cast<float>(dt / layer.weightFade) : 1.0f;
            layer.blendWeight = layer.blendWeight < layer.weight
                                    ? std::min(layer.weight, layer.blendWeight + step)
                                    : std::max(layer.weight, layer.blendWeight - step);
        }
        double remaining = dt;  // animator seconds still to play in this layer
        // Plays the step in pieces. Each pass takes a transition that is ready, or plays up to the
        // next exit crossing and takes that one, or plays out the rest and ends. The last pass
        // allowed looks for no transitions, so the remaining time is still played in the state
        // reached.
        for (int taken = 0; taken <= kMaxTransitionsPerAdvance; ++taken) {
            LayerRuntime& layer = _layers[li];
            if (layer.state < 0) break;
            if (taken < kMaxTransitionsPerAdvance) {
                if (int t = FindReadyTransition(layer); t >= 0) {
                    Take(layer, _transitions[static_cast<std::size_t>(t)]);
                    // Taking a transition costs no time, so the new state gets all that remains.
                    continue;
                }
            }
            const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
            const double length = StateLength(s);
            const double speed = StateSpeed(s);
            const double from = layer.time;
            // Half a second at speed 2 in a 4 s state moves normalised time by 0.25.
            const double to = from + remaining * speed / length;
            double crossing = to;
            // The transition is chosen before the events leading up to it fire. A parameter
            // changed by one of those handlers does not alter this choice; it counts in later
            // searches.
            int exit = taken < kMaxTransitionsPerAdvance ? FindExitCrossing(layer, from, to, crossing) : -1;
            const double end = exit >= 0 ? crossing : to;
            if (!FireEvents(layer, static_cast<int>(li), from, end)) {
                // A handler played another state or replaced the controller: what it set stands.
                break;
            }
            if (_controllerSerial != controllerSerial) return;
            LayerRuntime& current = _layers[li];
            // Stored only after the events have fired, so a handler that asks for the state's time
            // gets the one from the start of this piece.
            current.time = end;
            current.justEntered = false;
            if (exit < 0) break;
            const TransitionRuntime& tr = _transitions[static_cast<std::size_t>(exit)];
            // Turns the part beyond the crossing back into seconds: going from 0.5 to 1.1 with an
            // exit at 1 in a 2 s clip at speed 1 leaves 0.2 s for the next state. The slack can
            // put the crossing slightly past to, hence the lower limit of 0.
            remaining = speed > 0.0 ? std::max(0.0, (to - crossing) * length / speed) : 0.0;
            Take(current, tr);
        }
        // Also reached when a handler ended the loop above. With a new controller the layers have
        // been rebuilt, so the rest of this step is dropped and the new ones start with the next
        // advance.
        if (_controllerSerial != controllerSerial) return;
    }
    EvaluateTracks();
}

// --- Property tracks -------------------------------------------------------------------------

void Animator::Rebind() {
    // Looks the objects up again and takes the properties' present values as the new defaults,
    // including values the animator itself has written.
    if (!_bindings.empty()) BindAll();
}

void Animator::BindAll() {
    _bindingsDirty = false;
    for (Binding& b : _bindings) Bind(b);
}

void Animator::Bind(Binding& b) {
    b.kind = BindingKindEnum::None;
    b.object.Reset();
    b.component.Reset();
    // An empty path skips the loop and means the animator's own object; "a/b" finds a from here
    // and then b from a.
    Transform* at = &GetTransform();
    std::size_t begin = 0;
    while (at && begin < b.path.size()) {
        std::size_t slash = b.path.find('/', begin);
        if (slash == std::string::npos) slash = b.path.size();
        const std::string name = b.path.substr(begin, slash - begin);
        at = at->Find(name.c_str());
        begin = slash + 1;
    }
    if (!at) {
        // The key joins path and property, so each binding gets its own warning. Its kind stays
        // None, which makes Contribute pass over it.
        WarnOnce(StringToHash(b.path + ":" + b.property),
                 "track '" + b.property + "' finds no object at path '" + b.path + "'; it is skipped");
        return;
    }
    GameObject& object = at->GetGameObject();
    b.object = Ref<GameObject>(object);

    struct Builtin {
        const char* prefix;
        BindingKindEnum kind;
    };
    static constexpr Builtin kBuiltins[] = {{"localPosition.", BindingKindEnum::LocalPosition},
                                            {"localScale.", BindingKindEnum::LocalScale},
                                            {"localEulerAngles.", BindingKindEnum::LocalEulerAngles}};
    for (const Builtin& builtin : kBuiltins) {
        const std::string_view prefix = builtin.prefix;
        // Exactly one character may follow the prefix: "localPosition.x" matches and
        // "localPosition.xy" does not. The letters x, y and z are consecutive, so subtracting 'x'
        // below gives axis 0, 1 or 2.
        if (b.property.size() == prefix.size() + 1 && b.property.starts_with(prefix)) {
            const char axis = b.property.back();
            if (axis >= 'x' && axis <= 'z') {
                b.kind = builtin.kind;
                b.axis = axis - 'x';
            }
        }
    }
    if (b.property == "active") b.kind = BindingKindEnum::Active;
    if (b.kind == BindingKindEnum::None) {
        // GetAnimatedFloat serves here as a test for whether the component knows the channel; the
        // value read is not used. The first component that does is bound, so a second one with the
        // same channel is not driven.
        for (const auto& component : object.Components()) {
            float value = 0.0f;
            if (component->IsDestroyRequested() || !component->GetAnimatedFloat(b.propertyHash, value))
                continue;
            b.kind = BindingKindEnum::Channel;
            b.component = Ref<Component>(component.get());
            break;
        }
    }
    if (b.kind == BindingKindEnum::None) {
        WarnOnce(StringToHash(b.path + ":" + b.property), "no component of '" + object.Name() +
                                                              "' has the channel '" + b.property +
                                                              "'; the track is skipped");
        return;
    }
    // Taken before this binding is written, this is the value the property falls back on wherever
    // motions or layers leave part of the weight unclaimed.
    ReadBinding(b, b.defaultValue);
}

bool Animator::ReadBinding(const Binding& b, float& value) const {
    GameObject* object = b.object.Get();
    // False leaves value untouched, so a caller keeps what it had when the object or component has
    // gone.
    if (!object) return false;
    const Transform& t = object->GetTransform();
    auto axis = [&](Vector3 v) { return b.axis == 0 ? v.x : b.axis == 1 ? v.y : v.z; };
    switch (b.kind) {
        case BindingKindEnum::None:
            return false;
        case BindingKindEnum::LocalPosition:
            value = axis(t.LocalPosition());
            return true;
        case BindingKindEnum::LocalScale:
            value = axis(t.LocalScale());
            return true;
        case BindingKindEnum::LocalEulerAngles:
            value = axis(t.LocalEulerAngles());
            return true;
        case BindingKindEnum::Active:
            value = object->ActiveSelf() ? 1.0f : 0.0f;
            return true;
        case BindingKindEnum::Channel: {
            const Component* component = b.component.Get();
            return component && component->GetAnimatedFloat(b.propertyHash, value);
        }
    }
    return false;
}

void Animator::WriteBinding(const Binding& b, float value) {
    GameObject* object = b.object.Get();
    if (!object) return;
    Transform& t = object->GetTransform();
    // The transform takes whole vectors, so the current one is read, a single axis is replaced and
    // the other two go back as they were.
    auto with = [&](Vector3 v) {
        (b.axis == 0 ? v.x : b.axis == 1 ? v.y : v.z) = value;
        return v;
    };
    switch (b.kind) {
        case BindingKindEnum::None:
            break;
        case BindingKindEnum::LocalPosition:
            t.SetLocalPosition(with(t.LocalPosition()));
            break;
        case BindingKindEnum::LocalScale:
            t.SetLocalScale(with(t.LocalScale()));
            break;
        case BindingKindEnum::LocalEulerAngles:
            t.SetLocalEulerAngles(with(t.LocalEulerAngles()));
            break;
        case BindingKindEnum::Active:
            // A blended value has to become on or off, and 0.5 already counts as on. SetActive is
            // called only when the state really changes, not on every frame.
            if (object->ActiveSelf() != (value >= 0.5f)) object->SetActive(value >= 0.5f);
            break;
        case BindingKindEnum::Channel:
            if (Component* component = b.component.Get()) component->SetAnimatedFloat(b.propertyHash, value);
            break;
    }
}

// A state's value per property (a blend sums its motions by weight; a motion without the track
// adds the property's value at binding time), added to the layer's sums with weight `factor`.
void Animator::Contribute(const StateRuntime& s, double time, float factor, uint32_t layerStamp) {
    if (factor <= 0.0f) return;
    WeighMotions(s);
    // A new stamp marks which bindings this call has already reset, so the sums of all the others
    // need no clearing.
    const uint32_t stamp = ++_evaluationStamp;
    _stateTouched.clear();
    for (int mi = s.motionsBegin; mi < s.motionsEnd; ++mi) {
        const float w = _motionWeights[static_cast<std::size_t>(mi)];
        if (w <= 0.0f) continue;
        const MotionRuntime& m = _motions[static_cast<std::size_t>(mi)];
        // Every motion is sampled at the same normalised time: 0.5 means 0.5 s into a 1 s clip and
        // 1 s into a 2 s clip.
        const float seconds = static_cast<float>(ClipSeconds(time, s.loop, m.length));
        for (int ti = m.tracksBegin; ti < m.tracksEnd; ++ti) {
            const TrackRuntime& track = _tracks[static_cast<std::size_t>(ti)];
            Binding& b = _bindings[static_cast<std::size_t>(track.binding)];
            if (b.kind == BindingKindEnum::None) continue;
            if (b.stamp != stamp) {
                b.stamp = stamp;
                b.sum = 0.0f;
                b.weightSum = 0.0f;
                _stateTouched.push_back(track.binding);
            }
            b.sum += w * track.curve->Evaluate(seconds);
            b.weightSum += w;
        }
    }
    for (int index : _stateTouched) {
        Binding& b = _bindings[static_cast<std::size_t>(index)];
        // Angles read back from the transform are in [0, 360): blend them the short way round
        // (350 and 10 meet at 0, not at 180).
        const float mean = b.weightSum > 0.0f ? b.sum / b.weightSum : b.defaultValue;
        const float rest =
            b.kind == BindingKindEnum::LocalEulerAngles ? NearestAngle(b.defaultValue, mean) : b.defaultValue;
        // Weight without a track goes to the rest value. If a motion of weight 0.75 gives 10, the
        // other has no such track and the default is 2, the result is 7.5 + 0.25 * 2 = 8.
        const float value = b.sum + std::max(0.0f, 1.0f - b.weightSum) * rest;
        // Both states of a cross-fade are added under the same layer stamp, so the second call
        // adds to the sums of the first and does not reset them.
        if (b.layerStamp != layerStamp) {
            b.layerStamp = layerStamp;
            b.layerSum = 0.0f;
            b.layerWeight = 0.0f;
            _touched.push_back(index);
        }
        b.layerSum += factor * value;
        b.layerWeight += factor;
    }
}

// Each layer's state (and, during a cross-fade, the state it leaves) gives a value per property;
// a layer above replaces what the layers below gave (or the value at binding time) in proportion
// to its weight. Only properties some playing track names are written.
void Animator::EvaluateTracks() {
    if (_bindings.empty()) return;
    if (_bindingsDirty) BindAll();
    _written.clear();
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        const LayerRuntime& layer = _layers[li];
        const float layerWeight = li == 0 ? 1.0f : layer.blendWeight;
        if (layer.state < 0 || layerWeight <= 0.0f) continue;
        const uint32_t stamp = ++_evaluationStamp;
        _touched.clear();
        const StateRuntime& s = _states[static_cast<std::size_t>(layer.state)];
        if (layer.fadeFrom >= 0) {
            // A fade that is 0.1 s into 0.4 s gives 0.25: the new state counts a quarter and the
            // old one three quarters. The duration is above zero here, because Take sets fadeFrom
            // only for such transitions.
            const float fade =
                static_cast<float>(std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0, 1.0));
            Contribute(_states[static_cast<std::size_t>(layer.fadeFrom)], layer.fadeFromTime, 1.0f - fade,
                       stamp);
            Contribute(s, layer.time, fade, stamp);
        } else {
            Contribute(s, layer.time, 1.0f, stamp);
        }
        for (int index : _touched) {
            Binding& b = _bindings[static_cast<std::size_t>(index)];
            const bool angle = b.kind == BindingKindEnum::LocalEulerAngles;
            // During a cross-fade a property only one of the two states drives follows that state.
            const float value = b.layerSum / b.layerWeight;
            // A property no lower layer drives blends from its value at binding time, so a layer
            // of partial weight gives the same value every frame.
            float base = b.written ? b.result : angle ? NearestAngle(b.defaultValue, value) : b.defaultValue;
            // If the layers below gave 4 and this layer gives 10 at weight 0.25, the result is
            // 5.5, which becomes the base for the next layer up.
            b.result = base + (value - base) * layerWeight;
            if (!b.written) {
                b.written = true;
                _written.push_back(index);
            }
        }
    }
    // Properties are written only after all layers are combined, so each gets one final value per
    // evaluation. Clearing the flag makes the next evaluation start from the default again.
    for (int index : _written) {
        Binding& b = _bindings[static_cast<std::size_t>(index)];
        b.written = false;
        WriteBinding(b, b.result);
    }
}

}  // namespace platform
