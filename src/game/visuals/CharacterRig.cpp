/*
 * Turns whole-body poses into the curve tracks of animator clips. The pose helpers work out where
 * the soles end up by walking the leg joints in the side plane, then adjust ankles, a knee or the
 * height so the feet meet a floor. Finished poses go into a PoseClip, which stores sorted phase
 * and value keys for each joint, and ToMotion converts these into timed curves on object paths.
 * The joint enum's order indexes the masks and key arrays, so each joint needs its field, its
 * cases in Get, Set and ChannelsOf, and a place within the joint count.
 */
#include "game/visuals/CharacterRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace game::CharacterRig {

namespace {

using platform::AnimationCurve;
using platform::AnimatorController;
using platform::Keyframe;

constexpr float kDegrees = platform::Mathf::kPI / 180.0f;

// One animated property of one object, found by its path below the character.
struct Channel {
    const char* path;
    const char* property;
};

// The animated properties of each joint; the width scales the model across and in depth.
std::vector<Channel> ChannelsOf(JointEnum joint) {
    // A joint may drive several channels with the same curve, as the width does to keep x and z
    // equal.
    switch (joint) {
        case JointEnum::Height:
            return {{kModel, "localPosition.y"}};
        case JointEnum::Lean:
            return {{kModel, "localEulerAngles.z"}};
        case JointEnum::Width:
            return {{kModel, "localScale.x"}, {kModel, "localScale.z"}};
        case JointEnum::Squash:
            return {{kModel, "localScale.y"}};
        case JointEnum::Spin:
            return {{kSpin, "localEulerAngles.z"}};
        case JointEnum::Head:
            return {{kHead, "localEulerAngles.z"}};
        case JointEnum::ArmLeftOut:
            return {{kArmLeft, "localEulerAngles.x"}};
        case JointEnum::ArmLeft:
            return {{kArmLeft, "localEulerAngles.z"}};
        case JointEnum::ArmRightOut:
            return {{kArmRight, "localEulerAngles.x"}};
        case JointEnum::ArmRight:
            return {{kArmRight, "localEulerAngles.z"}};
        case JointEnum::LegLeft:
            return {{kLegLeft, "localEulerAngles.z"}};
        case JointEnum::KneeLeft:
            return {{kKneeLeft, "localEulerAngles.z"}};
        case JointEnum::AnkleLeft:
            return {{kAnkleLeft, "localEulerAngles.z"}};
        case JointEnum::LegRight:
            return {{kLegRight, "localEulerAngles.z"}};
        case JointEnum::KneeRight:
            return {{kKneeRight, "localEulerAngles.z"}};
        case JointEnum::AnkleRight:
            return {{kAnkleRight, "localEulerAngles.z"}};
        case JointEnum::Board:
            return {{kBoard, "localEulerAngles.z"}};
        case JointEnum::BoardSpin:
            return {{kDeck, "localEulerAngles.y"}};
    }
    // A joint without a case gets no channels, so Tracks writes nothing for it.
    return {};
}

}  // namespace

// Lets code that loops over joint indices, such as PoseClip::At, read the named fields. A value
// outside the enum reads as 0.
float Pose::Get(JointEnum joint) const {
    switch (joint) {
        case JointEnum::Height:
            return height;
        case JointEnum::Lean:
            return lean;
        case JointEnum::Width:
            return width;
        case JointEnum::Squash:
            return squash;
        case JointEnum::Spin:
            return spin;
        case JointEnum::Head:
            return head;
        case JointEnum::ArmLeftOut:
            return armLeftOut;
        case JointEnum::ArmLeft:
            return armLeft;
        case JointEnum::ArmRightOut:
            return armRightOut;
        case JointEnum::ArmRight:
            return armRight;
        case JointEnum::LegLeft:
            return legLeft;
        case JointEnum::KneeLeft:
            return kneeLeft;
        case JointEnum::AnkleLeft:
            return ankleLeft;
        case JointEnum::LegRight:
            return legRight;
        case JointEnum::KneeRight:
            return kneeRight;
        case JointEnum::AnkleRight:
            return ankleRight;
        case JointEnum::Board:
            return board;
        case JointEnum::BoardSpin:
            return boardSpin;
    }
    return 0.0f;
}

void Pose::Set(JointEnum joint, float value) {
    switch (joint) {
        case JointEnum::Height:
            height = value;
            break;
        case JointEnum::Lean:
            lean = value;
            break;
        case JointEnum::Width:
            width = value;
            break;
        case JointEnum::Squash:
            squash = value;
            break;
        case JointEnum::Spin:
            spin = value;
            break;
        case JointEnum::Head:
            head = value;
            break;
        case JointEnum::ArmLeftOut:
            armLeftOut = value;
            break;
        case JointEnum::ArmLeft:
            armLeft = value;
            break;
        case JointEnum::ArmRightOut:
            armRightOut = value;
            break;
        case JointEnum::ArmRight:
            armRight = value;
            break;
        case JointEnum::LegLeft:
            legLeft = value;
            break;
        case JointEnum::KneeLeft:
            kneeLeft = value;
            break;
        case JointEnum::AnkleLeft:
            ankleLeft = value;
            break;
        case JointEnum::LegRight:
            legRight = value;
            break;
        case JointEnum::KneeRight:
            kneeRight = value;
            break;
        case JointEnum::AnkleRight:
            ankleRight = value;
            break;
        case JointEnum::Board:
            board = value;
            break;
        case JointEnum::BoardSpin:
            boardSpin = value;
            break;
    }
}

namespace {

// Positive angles turn counter-clockwise with x forward and y up, so a leg hanging along {0,
// -0.13} turned by 90 degrees points to {0.13, 0}, straight ahead.
platform::Vector2 Rotate(platform::Vector2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

namespace {

// The lowest point of one sole (0: left, 1: right) above the model's origin, height left out.
float SoleBottom(const Pose& pose, int side) {
    // As the transforms place a child: its offset scaled by the model's scale (which every part
    // below the model inherits), turned by everything above it.
    auto step = [&](platform::Vector2 from, float turned, platform::Vector2 offset) {
        // The scale is applied before the turn, along the part's own axes, and the turn is the sum
        // of all angles above the offset.
        return from + Rotate({offset.x * pose.width, offset.y * pose.squash}, turned);
    };
    const float leg = side == 0 ? pose.legLeft : pose.legRight;
    const float knee = side == 0 ? pose.kneeLeft : pose.kneeRight;
    const float ankle = side == 0 ? pose.ankleLeft : pose.ankleRight;
    const float body = pose.lean + pose.spin;
    // The somersault's pivot is moved by the lean alone; the spin turns only what hangs below it.
    // In the default pose the chain runs from 0.4 through the hip at 0.29, the knee at 0.16 and
    // the ankle at 0.045 to a sole at -0.005.
    const platform::Vector2 spin = step({}, pose.lean, {0.0f, kSpinHeight});
    const platform::Vector2 hip = step(spin, body, {0.0f, kHipHeight - kSpinHeight});
    const platform::Vector2 kneeAt = step(hip, body + leg, {0.0f, -kThigh});
    const platform::Vector2 ankleAt = step(kneeAt, body + leg + knee, {0.0f, -kShin});
    // Either end of the sole can be the lower one: with the toes up by 30 degrees the heel is
    // about 0.073 below the ankle, while the toe is about 0.022 above it.
    const float heel = step(ankleAt, body + leg + knee + ankle, {-kHeel, -kSole}).y;
    const float toe = step(ankleAt, body + leg + knee + ankle, {kToe, -kSole}).y;
    return std::min(heel, toe);
}

}  // namespace

// In the default pose this is about -0.005, as the leg's lengths add up to slightly more than the
// hip height.
float LowestSole(const Pose& pose) { return std::min(SoleBottom(pose, 0), SoleBottom(pose, 1)); }

// Finds the knee angle by bisection rather than by solving the leg's geometry. The ankles are
// turned first, because the slope of the soles decides which leg reaches lower.
Pose Planted(Pose pose, float degrees) {
    pose = FeetAt(pose, degrees);
    // The leg that reaches lower bends its knee until its sole is level with the other one.
    const int longer = SoleBottom(pose, 0) < SoleBottom(pose, 1) ? 0 : 1;
    // Stays fixed during the search, since only the longer leg's knee changes.
    const float target = SoleBottom(pose, 1 - longer);
    // Refers into the local pose, so it stays valid when FeetAt's result is assigned back to that
    // pose.
    float& knee = longer == 0 ? pose.kneeLeft : pose.kneeRight;
    // The straight end starts with the sole at or below the target; the bent end is 90 degrees
    // further back. Each step moves one end to the midpoint, keeping the crossing between them. If
    // no tried angle lifts the sole to the target, the search closes in on the bent end.
    float straight = knee, bent = knee - 90.0f;
    // 24 halvings narrow 90 degrees to about 0.000005.
    for (int i = 0; i < 24; ++i) {
        knee = 0.5f * (straight + bent);
        // A new knee angle tilts the foot, so the ankle has to be levelled again before the sole
        // is measured.
        pose = FeetAt(pose, degrees);
        (SoleBottom(pose, longer) < target ? straight : bent) = knee;
    }
    knee = 0.5f * (straight + bent);
    return FeetAt(pose, degrees);
}

// Each ankle cancels the sum of the angles above it: a lean of -10, a leg at 30 and a knee at -40
// add up to -20, so a flat sole needs an ankle of 20. Later changes to the lean, spin, leg or knee
// tilt the sole again.
Pose FeetAt(Pose pose, float degrees) {
    const float body = pose.lean + pose.spin;
    pose.ankleLeft = degrees - (body + pose.legLeft + pose.kneeLeft);
    pose.ankleRight = degrees - (body + pose.legRight + pose.kneeRight);
    return pose;
}

// Replaces any earlier height, which LowestSole leaves out. Call it after the other joints are
// set: the default pose comes to a height of about 0.005 on the ground and 0.0975 on the deck.
Pose StandingOn(Pose pose, float floor) {
    pose.height = floor - LowestSole(pose);
    return pose;
}

// Starting from all joints means a newly added one is included unless it is reset here.
JointMask BodyJoints() {
    JointMask mask;
    mask.set();
    mask.reset(static_cast<std::size_t>(JointEnum::Spin));
    mask.reset(static_cast<std::size_t>(JointEnum::Board));
    mask.reset(static_cast<std::size_t>(JointEnum::BoardSpin));
    return mask;
}

// A joint left out, such as the squash or the outward arm angles, gets no track from a clip with
// this mask unless Key adds it.
JointMask RunningJoints() {
    JointMask mask;
    for (JointEnum joint :
         {JointEnum::Height, JointEnum::Lean, JointEnum::Head, JointEnum::ArmLeft, JointEnum::ArmRight,
          JointEnum::LegLeft, JointEnum::KneeLeft, JointEnum::AnkleLeft, JointEnum::LegRight,
          JointEnum::KneeRight, JointEnum::AnkleRight})
        mask.set(static_cast<std::size_t>(joint));
    return mask;
}

// The clip starts without keys; the mask only selects what At will key.
PoseClip::PoseClip(float length, bool loop, JointMask joints)
    : _length(length), _loop(loop), _joints(joints) {}

// Reads the mask as it is now, so a joint added earlier through Key is keyed from the pose here
// too.
PoseClip& PoseClip::At(float phase, const Pose& pose) {
    for (int j = 0; j < kJointCount; ++j)
        if (_joints.test(static_cast<std::size_t>(j)))
            Key(static_cast<JointEnum>(j), phase, pose.Get(static_cast<JointEnum>(j)));
    return *this;
}

PoseClip& PoseClip::Key(JointEnum joint, float phase, float value) {
    _joints.set(static_cast<std::size_t>(joint));
    auto& keys = _keys[static_cast<std::size_t>(joint)];
    // Finds the first key at or after the phase, which keeps the list sorted as Curve needs: 0.25
    // goes between 0 and 0.5.
    auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first >= phase; });
    // Only an exactly equal phase replaces a key; one that differs by rounding becomes a second
    // key beside it.
    if (it != keys.end() && it->first == phase)
        it->second = value;
    else
        keys.insert(it, {phase, value});
    return *this;
}

// The phase is turned into clip time at once: 0.25 of a 0.8 long clip is stored as 0.2.
PoseClip& PoseClip::Event(float phase, const char* functionName) {
    _events.push_back({phase * _length, functionName});
    return *this;
}

AnimationCurve PoseClip::Curve(const std::vector<std::pair<float, float>>& keys) const {
    AnimationCurve curve;
    const int n = static_cast<int>(keys.size());
    // A looping clip ends where it began.
    std::vector<std::pair<float, float>> points = keys;
    // Repeats the first value at phase 1 unless a key is already there.
    if (_loop && n > 0 && points.back().first < 1.0f) points.push_back({1.0f, points.front().second});
    const int m = static_cast<int>(points.size());
    for (int i = 0; i < m; ++i) {
        float slope = 0.0f;
        // A single key has no neighbours and stays flat.
        if (m > 1) {
            float t0, v0, t1, v1;
            if (i > 0) {
                t0 = points[i - 1].first, v0 = points[i - 1].second;
            } else if (_loop) {
                // The last point stands for the first one a cycle later, so the neighbour before
                // the start is the second to last, moved back by one. With 0 at phase 0, 1 at 0.25
                // and -1 at 0.75, it is -1 at -0.25, and with length 1 the slope is 2 / 0.5 = 4.
                t0 = points[m - 2].first - 1.0f, v0 = points[m - 2].second;
            } else {
                t0 = points[i].first, v0 = points[i].second;
            }
            if (i < m - 1) {
                t1 = points[i + 1].first, v1 = points[i + 1].second;
            } else if (_loop) {
                // The mirror case at the end: the second point moved on by one cycle. In the same
                // example it is 1 at 1.25, which gives slope 4 again, so the motion passes the
                // seam without a kink.
                t1 = points[1].first + 1.0f, v1 = points[1].second;
            } else {
                t1 = points[i].first, v1 = points[i].second;
            }
            // One-shot clips ease into their ends.
            if (t1 > t0 && (_loop || (i > 0 && i < m - 1))) slope = (v1 - v0) / ((t1 - t0) * _length);
        }
        // Phases become clip time here, which is why the slope was divided by the length. Equal
        // slopes in and out keep the curve smooth through the key.
        curve.AddKey(Keyframe{points[i].first * _length, points[i].second, slope, slope});
    }
    return curve;
}

std::vector<AnimatorController::Track> PoseClip::Tracks() const {
    std::vector<AnimatorController::Track> tracks;
    for (int j = 0; j < kJointCount; ++j) {
        const auto& keys = _keys[static_cast<std::size_t>(j)];
        // A joint in the mask that was never keyed gets no track, rather than a curve without
        // keys.
        if (!_joints.test(static_cast<std::size_t>(j)) || keys.empty()) continue;
        const AnimationCurve curve = Curve(keys);
        for (const Channel& channel : ChannelsOf(static_cast<JointEnum>(j)))
            tracks.push_back({channel.path, channel.property, curve});
    }
    return tracks;
}

std::vector<AnimatorController::ClipEvent> PoseClip::Events() const { return _events; }

// Tracks are built anew on each call, so add all keys and events first. The loop flag is not part
// of the result; callers read it through Loop.
AnimatorController::Motion PoseClip::ToMotion(float threshold) const {
    return {threshold, _length, Events(), Tracks()};
}

}  // namespace game::CharacterRig
