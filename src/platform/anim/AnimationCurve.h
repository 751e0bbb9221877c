#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace platform {

/// One key of a curve. Tangents are slopes (value units per time unit) on either side of the key;
/// an infinite tangent makes the segment on that side hold the earlier key's value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

/// A value over time made of keys joined by cubic Hermite segments, as authored in an editor.
/// Between two keys the outgoing tangent of the first and the incoming tangent of the second are
/// scaled by the key interval; before the first key and after the last the curve holds the end
/// values. A single key gives a constant, no keys give 0. Evaluation allocates nothing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::span<const Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-shaped curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// The value `value` from t0 to t1 (and, by clamping, everywhere).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    /// Inserts a key in time order and returns its index; a key at the time of an existing key
    /// is refused (returns -1), as two keys at one time leave the curve undefined there.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    /// Replaces key `index` (re-sorted by time); returns its new index, or -1 when refused.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    void Clear() { _keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }

private:
    void Sort();

    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace platform
