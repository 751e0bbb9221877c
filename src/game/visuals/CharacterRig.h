#pragma once

#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace game {

/// The joints of the runner's character that its clips move, and the poses the clips are keyed
/// from. The model (see `PlayerLook`) hangs its parts on these joints:
///
///     Character                      (the animator; turned by the colour switch spin)
///       Model                        height, lean (z) and squash (scale)
///         Spin                       somersaults about the body's middle (z)
///           Torso, Head (z), ArmLeft/ArmRight (out: x, swing: z)
///           LegLeft/LegRight (hip, z)
///             KneeLeft/KneeRight     (z)
///               AnkleLeft/AnkleRight (z), the shoe
///         TrailAnchor
///       Skateboard                   tilt (z); shown while skating
///         Deck                       spins under the feet in a trick (y)
///
/// Angles are degrees. The character faces +x: a positive leg, arm or lean angle turns the part
/// forward (a negative lean bends the body forward), a negative knee angle bends the shin back.
namespace CharacterRig {

enum class JointEnum {
    Height,
    Lean,
    Width,
    Squash,
    Spin,
    Head,
    ArmLeftOut,
    ArmLeft,
    ArmRightOut,
    ArmRight,
    LegLeft,
    KneeLeft,
    AnkleLeft,
    LegRight,
    KneeRight,
    AnkleRight,
    Board,
    BoardSpin,
};
constexpr int kJointCount = static_cast<int>(JointEnum::BoardSpin) + 1;
using JointMask = std::bitset<kJointCount>;

// Object paths below the character.
inline constexpr const char* kModel = "Model";
inline constexpr const char* kSpin = "Model/Spin";
inline constexpr const char* kHead = "Model/Spin/Head";
inline constexpr const char* kArmLeft = "Model/Spin/ArmLeft";
inline constexpr const char* kArmRight = "Model/Spin/ArmRight";
inline constexpr const char* kLegLeft = "Model/Spin/LegLeft";
inline constexpr const char* kKneeLeft = "Model/Spin/LegLeft/KneeLeft";
inline constexpr const char* kLegRight = "Model/Spin/LegRight";
inline constexpr const char* kKneeRight = "Model/Spin/LegRight/KneeRight";
inline constexpr const char* kAnkleLeft = "Model/Spin/LegLeft/KneeLeft/AnkleLeft";
inline constexpr const char* kAnkleRight = "Model/Spin/LegRight/KneeRight/AnkleRight";
inline constexpr const char* kBoard = "Skateboard";
inline constexpr const char* kDeck = "Skateboard/Deck";

// Body measures the model is built to, in units above the character's origin (its feet).
inline constexpr float kHipHeight = 0.29f;
inline constexpr float kSpinHeight = 0.4f;  ///< the body's middle, where somersaults turn
inline constexpr float kThigh = 0.13f;      ///< hip to knee
inline constexpr float kShin = 0.115f;      ///< knee to ankle
inline constexpr float kSole = 0.05f;       ///< ankle to the sole's underside
inline constexpr float kHeel = 0.06f;       ///< the sole reaches this far behind the ankle...
inline constexpr float kToe = 0.13f;        ///< ...and this far ahead of it
inline constexpr float kDeckTop = 0.0925f;  ///< the board's top above the character's origin

/// Every joint's value; the defaults are a relaxed upright stance.
struct Pose {
    float height = 0.0f;
    float lean = 0.0f;
    float width = 1.0f;
    float squash = 1.0f;
    float spin = 0.0f;
    float head = 0.0f;
    float armLeftOut = -10.0f;
    float armLeft = 0.0f;
    float armRightOut = 10.0f;
    float armRight = 0.0f;
    float legLeft = 0.0f;
    float kneeLeft = 0.0f;
    float ankleLeft = 0.0f;  ///< positive lifts the toes
    float legRight = 0.0f;
    float kneeRight = 0.0f;
    float ankleRight = 0.0f;
    float board = 0.0f;
    float boardSpin = 0.0f;

    float Get(JointEnum joint) const;
    void Set(JointEnum joint, float value);
};

/// The pose with both ankles turned so that the soles lie at `degrees` (0: flat, positive: toes
/// up), as on a floor of that slope.
Pose FeetAt(Pose pose, float degrees = 0.0f);
/// The pose with both soles at `degrees` and level with each other: the knee of the leg that
/// reaches lower bends until it does (as far as 90 degrees more).
Pose Planted(Pose pose, float degrees = 0.0f);
/// The lowest point of either sole above the model's origin, for the pose's joints (its height
/// left out): the legs, the somersault, the squash and the lean.
float LowestSole(const Pose& pose);
/// The pose with its height set so that its lower sole rests on a floor `floor` above the
/// character's origin (0: the ground, `kDeckTop`: the board).
Pose StandingOn(Pose pose, float floor);

/// Joints every clip of the body moves (all but the somersault and the board).
JointMask BodyJoints();
/// Joints the running layer moves: the legs and feet, the arm swing, the height, lean and head.
JointMask RunningJoints();

/// A clip keyed by poses at phases (0 to 1 of its length) for the joints of its mask. Values
/// between keys follow smooth curves (Catmull-Rom tangents; a looping clip wraps round, a
/// one-shot clip eases into its first and last keys).
class PoseClip {
public:
    PoseClip(float length, bool loop, JointMask joints);

    /// Keys every joint of the mask at `phase` with the pose's value (replacing a key there).
    PoseClip& At(float phase, const Pose& pose);
    /// Keys one joint (added to the mask).
    PoseClip& Key(JointEnum joint, float phase, float value);
    /// A clip event at `phase` calling the handlers of `functionName`.
    PoseClip& Event(float phase, const char* functionName);

    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    std::vector<platform::AnimatorController::Track> Tracks() const;
    std::vector<platform::AnimatorController::ClipEvent> Events() const;
    platform::AnimatorController::Motion ToMotion(float threshold) const;

private:
    platform::AnimationCurve Curve(const std::vector<std::pair<float, float>>& keys) const;

    float _length;
    bool _loop;
    JointMask _joints;
    std::array<std::vector<std::pair<float, float>>, kJointCount> _keys;  // phase, value; sorted
    std::vector<platform::AnimatorController::ClipEvent> _events;
};

}  // namespace CharacterRig

}  // namespace game
