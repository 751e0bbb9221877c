/*
 * Builds, edits and samples keyframe curves. The constructors sort the keys by time and AddKey
 * inserts at the sorted place, because Evaluate finds its segment by binary search. The factories
 * only choose keys and tangents and leave the rest to the constructors.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) : _keys(keys.begin(), keys.end()) { Sort(); }

void AnimationCurve::Sort() {
    // The constructors accept keys at equal times, which AddKey refuses; the stable sort keeps
    // those in the order given.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope divide by zero, so the curve becomes a constant at the
    // start value and the end value is dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, slope},
                          Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f},
                          Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, value}};
    return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (_keys.size() == 1 || time <= first.time) return first.value;
    if (time >= last.time) return last.value;
    // NaN fails both comparisons above, and the search below would then return the end iterator,
    // which must not be dereferenced.
    if (std::isnan(time)) return first.value;

    // First key strictly after `time`; the segment starts one before it.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // The search gives k0.time <= time < k1.time, so dt is above zero even where keys share a
    // time.
    const float dt = k1.time - k0.time;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    // With flat tangents, keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a
    // result of 1.5625.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time) return -1;
    if (std::isnan(key.time)) return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) return -1;
    // The key is taken out first so that its own time does not block the new one; a refused key
    // puts the old one back.
    Keyframe old = _keys[static_cast<std::size_t>(index)];
    RemoveKey(index);
    int added = AddKey(key);
    if (added < 0) AddKey(old);
    return added;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    _keys.erase(_keys.begin() + index);
}

}  // namespace platform
