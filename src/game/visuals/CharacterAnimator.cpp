#include "game/visuals/CharacterAnimator.h"

#include <cmath>
#include <utility>

#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/PlayerMeshController.h"
#include "game/visuals/CharacterRig.h"
#include "platform/core/Math.h"

namespace game {

namespace {

using namespace CharacterRig;
using platform::AnimatorController;
using Condition = AnimatorController::Condition;

constexpr float kTau = 2.0f * platform::Mathf::kPI;
constexpr int kBase = 0;
constexpr int kRunning = PlayerMeshController::kRunningLayer;
constexpr float kRunningLayerFade = 0.1f;

constexpr const char* kJumpParam = CharacterAnimsController::kJumpParam;
constexpr const char* kFloorGrounded = CharacterAnimsController::kFloorGrounded;
constexpr const char* kJump = CharacterAnimsController::kJump;
constexpr const char* kCeilingHit = CharacterAnimsController::kCeilingHit;
constexpr const char* kSkateAngle = CharacterAnimsController::kSkateAngle;
constexpr const char* kSwitchToRunning = CharacterAnimsController::kSwitchToRunning;
constexpr const char* kSwitchToSkating = CharacterAnimsController::kSwitchToSkating;
constexpr const char* kRunningSpeed = CharacterAnimsController::kRunningSpeed;
constexpr const char* kSkating = CharacterAnimsController::kSkating;

JointMask With(JointMask mask, std::initializer_list<JointEnum> joints) {
    for (JointEnum joint : joints) mask.set(static_cast<std::size_t>(joint));
    return mask;
}

// Clips that settle the body also settle the somersault, so one cut short by a landing unwinds.
JointMask Settled() { return With(BodyJoints(), {JointEnum::Spin}); }
JointMask OnBoard() { return With(BodyJoints(), {JointEnum::Board}); }
JointMask SettledOnBoard() {
    return With(BodyJoints(), {JointEnum::Spin, JointEnum::Board, JointEnum::BoardSpin});
}

void AddClip(AnimatorController& c, const char* name, const PoseClip& clip, int layer = kBase) {
    c.AddState(name, clip.Length(), clip.Loop(), 1.0f, layer);
    AnimatorController::State* state = c.FindState(name, layer);
    state->tracks = clip.Tracks();
    state->events = clip.Events();
}

void AddBlend(AnimatorController& c, const char* name, const char* parameter,
              std::initializer_list<std::pair<float, PoseClip>> motions, int layer = kBase) {
    c.AddBlendState(name, parameter, true, 1.0f, layer);
    for (const auto& [threshold, clip] : motions) c.AddMotion(name, clip.ToMotion(threshold), layer);
}

void Fade(AnimatorController& c, const char* from, const char* to, std::vector<Condition> conditions,
          float seconds, int layer = kBase) {
    c.AddCrossFade(from, to, std::move(conditions), seconds, layer);
}

// Once `from` has played to `exitTime` (and the conditions hold).
void FadeAfter(AnimatorController& c, const char* from, const char* to, float exitTime,
               std::vector<Condition> conditions, float seconds) {
    AnimatorController::Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    t.duration = seconds;
    c.AddTransition(std::move(t), kBase);
}

void FadeAtEnd(AnimatorController& c, const char* from, const char* to, float seconds) {
    FadeAfter(c, from, to, 1.0f, {}, seconds);
}

// "Jump" stays true for the whole frame of a jump, so the take-off that jump started must not
// read it as a second jump: that waits until the take-off has played a little.
constexpr float kSecondJumpAfter = 0.3f;

Condition If(const char* p) { return AnimatorController::If(p); }
Condition IfNot(const char* p) { return AnimatorController::IfNot(p); }

// --- Running ---------------------------------------------------------------------------------

struct Gait {
    float length;     // seconds per cycle (two steps) at a running speed of 1
    float stride;     // hip swing either way, degrees
    float kneeSwing;  // the knee's deepest bend as the leg swings through
    float arm;        // arm swing either way
    float lean;
    float bounce;  // rise of the body between steps
};

// A value over a leg's cycle from a table of (phase, value) pairs, linear between them.
template <std::size_t N>
float OverCycle(const std::pair<float, float> (&table)[N], float q) {
    q -= std::floor(q);
    for (std::size_t i = 1; i < N; ++i)
        if (q <= table[i].first) {
            const auto [q0, v0] = table[i - 1];
            const auto [q1, v1] = table[i];
            return v0 + (v1 - v0) * (q - q0) / (q1 - q0);
        }
    return table[0].second;
}

// The knee over a leg's cycle (0: passing under the body; the foot lands at 0.25 and pushes off
// at 0.58), as a share of the deepest bend.
float Knee(float q, float deepest) {
    static constexpr std::pair<float, float> kTable[] = {{0.0f, 0.72f},  {0.12f, 0.36f}, {0.25f, 0.11f},
                                                         {0.40f, 0.30f}, {0.58f, 0.13f}, {0.72f, 0.45f},
                                                         {0.86f, 1.0f},  {1.0f, 0.72f}};
    return -deepest * OverCycle(kTable, q);
}

// The sole's slope over a leg's cycle: toes up reaching for the ground, the heel landing, flat
// under the body, toes down pushing off and trailing.
float Foot(float q) {
    static constexpr std::pair<float, float> kTable[] = {{0.0f, 8.0f},    {0.12f, 14.0f},  {0.25f, 6.0f},
                                                         {0.40f, 0.0f},   {0.50f, -6.0f},  {0.58f, -38.0f},
                                                         {0.72f, -32.0f}, {0.86f, -12.0f}, {1.0f, 8.0f}};
    return OverCycle(kTable, q);
}

// Both feet off the ground: a bump centred between one foot's push-off and the other's landing.
float Flight(float q) {
    float best = 0.0f;
    for (float centre : {0.165f, 0.665f}) {
        float d = std::fabs(q - centre);
        d = std::min(d, 1.0f - d);
        if (d < 0.085f)
            best = std::max(best, std::pow(std::cos(d / 0.085f * 0.5f * platform::Mathf::kPI), 2.0f));
    }
    return best;
}

// A running cycle: the left foot lands a quarter of the way through, the right three quarters,
// each calling its foot event.
PoseClip RunCycle(const Gait& g) {
    PoseClip clip(g.length, true, RunningJoints());
    constexpr int kSamples = 24;
    for (int i = 0; i < kSamples; ++i) {
        const float q = static_cast<float>(i) / kSamples;
        auto hip = [&](float x) { return 4.0f + g.stride * std::sin(kTau * (x + 0.05f)); };
        Pose p;
        p.legLeft = hip(q);
        p.kneeLeft = Knee(q, g.kneeSwing);
        p.legRight = hip(q + 0.5f);
        p.kneeRight = Knee(q + 0.5f, g.kneeSwing);
        const float swing = g.arm * std::sin(kTau * (q + 0.05f));
        p.armLeft = 8.0f - swing;
        p.armRight = 8.0f + swing;
        // The body dips forward a little at each push-off; the head keeps looking ahead.
        p.lean = g.lean - 2.5f * std::cos(2.0f * kTau * (q - 0.08f));
        p.head = 6.0f - 0.35f * g.lean;
        p.ankleLeft = Foot(q) - (p.lean + p.legLeft + p.kneeLeft);
        p.ankleRight = Foot(q + 0.5f) - (p.lean + p.legRight + p.kneeRight);
        p = StandingOn(p, 0.0f);
        p.height += g.bounce * Flight(q);
        clip.At(q, p);
    }
    clip.Event(0.25f, CharacterAnimEvents::kLeftFootEvent);
    clip.Event(0.75f, CharacterAnimEvents::kRightFootEvent);
    return clip;
}

Pose Stance() {
    Pose p;
    p.lean = -6.0f;
    p.head = 4.0f;
    p.legLeft = 12.0f;
    p.kneeLeft = -18.0f;
    p.legRight = -8.0f;
    p.kneeRight = -10.0f;
    p.armLeft = 14.0f;
    p.armRight = -10.0f;
    return StandingOn(FeetAt(p), 0.0f);
}

// The rise: knees pulled up, one arm thrown forward.
Pose Rise() {
    Pose p;
    p.height = 0.04f;
    p.lean = 2.0f;
    p.head = 10.0f;
    p.legLeft = 65.0f;
    p.kneeLeft = -100.0f;
    p.legRight = 15.0f;
    p.kneeRight = -70.0f;
    p.armLeft = 70.0f;
    p.armLeftOut = -18.0f;
    p.armRight = -35.0f;
    p.armRightOut = 18.0f;
    return FeetAt(p, -20.0f);
}

// The top of the arc: legs opening, arms out for balance.
Pose Apex() {
    Pose p;
    p.height = 0.03f;
    p.lean = -4.0f;
    p.head = 4.0f;
    p.legLeft = 30.0f;
    p.kneeLeft = -60.0f;
    p.legRight = -5.0f;
    p.kneeRight = -50.0f;
    p.armLeft = 40.0f;
    p.armLeftOut = -35.0f;
    p.armRight = 15.0f;
    p.armRightOut = 35.0f;
    return FeetAt(p, -15.0f);
}

// The fall, flying: leaning into it with the arms thrown up ahead, the legs trailing.
Pose Fly() {
    Pose p;
    p.lean = -16.0f;
    p.head = 16.0f;
    p.legLeft = -28.0f;
    p.kneeLeft = -48.0f;
    p.legRight = 14.0f;
    p.kneeRight = -78.0f;
    p.armLeft = 155.0f;
    p.armLeftOut = -24.0f;
    p.armRight = 122.0f;
    p.armRightOut = 24.0f;
    return FeetAt(p, -30.0f);
}

Pose Tuck() {
    Pose p;
    p.height = 0.08f;
    p.head = 25.0f;
    p.legLeft = 105.0f;
    p.kneeLeft = -140.0f;
    p.legRight = 95.0f;
    p.kneeRight = -135.0f;
    p.armLeft = 100.0f;
    p.armLeftOut = -25.0f;
    p.armRight = 88.0f;
    p.armRightOut = 25.0f;
    return FeetAt(p, -35.0f);
}

Pose Landing() {
    Pose p;
    p.lean = -16.0f;
    p.head = -4.0f;
    p.legLeft = 30.0f;
    p.kneeLeft = -62.0f;
    p.legRight = 6.0f;
    p.kneeRight = -46.0f;
    p.armLeft = 42.0f;
    p.armLeftOut = -30.0f;
    p.armRight = 24.0f;
    p.armRightOut = 30.0f;
    p.squash = 0.86f;
    p.width = 1.1f;
    return StandingOn(FeetAt(p), 0.0f);
}

// An air clip that floats a little: the pose, and the same with the limbs drifting.
PoseClip Floating(const Pose& pose, JointMask joints, float drift) {
    Pose mid = pose;
    mid.armLeft += drift;
    mid.armRight -= drift;
    mid.legLeft -= 0.5f * drift;
    mid.legRight += 0.5f * drift;
    mid.height += 0.01f;
    PoseClip clip(0.8f, true, joints);
    clip.At(0.0f, pose).At(0.5f, mid);
    return clip;
}

void AddRunningStates(AnimatorController& c) {
    const Pose stance = Stance();
    Pose breathe = stance;
    breathe.armLeft += 4.0f;
    breathe.armRight += 4.0f;
    breathe.head += 2.0f;
    breathe.squash = 0.985f;
    breathe = StandingOn(FeetAt(breathe), 0.0f);
    AddClip(c, "Grounded", PoseClip(1.6f, true, Settled()).At(0.0f, stance).At(0.5f, breathe));

    Pose crouch;
    crouch.lean = -14.0f;
    crouch.legLeft = 30.0f;
    crouch.kneeLeft = -55.0f;
    crouch.legRight = -20.0f;
    crouch.kneeRight = -25.0f;
    crouch.armLeft = -40.0f;
    crouch.armRight = -50.0f;
    crouch.squash = 0.96f;
    crouch.width = 1.03f;
    crouch = StandingOn(FeetAt(crouch), 0.0f);
    Pose push = Rise();
    push.height = 0.02f;
    push.legRight = -15.0f;
    push.kneeRight = -20.0f;
    push.armLeft = 60.0f;
    push.armRight = 40.0f;
    push.squash = 1.06f;
    push.width = 0.96f;
    push = FeetAt(push, -10.0f);
    AddClip(c, "Jump", PoseClip(0.2f, false, BodyJoints()).At(0.0f, crouch).At(0.5f, push).At(1.0f, Rise()));

    AddBlend(c, "Air", kJumpParam,
             {{0.0f, Floating(Rise(), BodyJoints(), 6.0f)},
              {0.5f, Floating(Apex(), BodyJoints(), 8.0f)},
              {1.0f, Floating(Fly(), BodyJoints(), 12.0f)}});

    // A forward somersault, tucked, opening out at the end towards the top of the arc.
    Pose start = Rise();
    start.legRight = 45.0f;
    start.kneeRight = -95.0f;
    start.armRight = 60.0f;
    start = FeetAt(start, -20.0f);
    Pose open = Apex();
    open.height = 0.05f;
    PoseClip flip(0.45f, false, Settled());
    flip.At(0.0f, start).At(0.2f, Tuck()).At(0.65f, Tuck()).At(1.0f, open);
    flip.Key(JointEnum::Spin, 0.2f, -70.0f).Key(JointEnum::Spin, 0.65f, -300.0f);
    flip.Key(JointEnum::Spin, 0.85f, -360.0f).Key(JointEnum::Spin, 1.0f, -360.0f);
    AddClip(c, "DoubleJump", flip);

    Pose settle = Stance();
    settle.squash = 0.97f;
    settle.width = 1.03f;
    settle.lean = -10.0f;
    settle = StandingOn(FeetAt(settle), 0.0f);
    AddClip(c, "Land",
            PoseClip(0.3f, false, Settled()).At(0.0f, Landing()).At(0.4f, settle).At(1.0f, Stance()));

    Pose duck;
    duck.height = -0.03f;
    duck.lean = 6.0f;
    duck.head = -14.0f;
    duck.legLeft = 22.0f;
    duck.kneeLeft = -55.0f;
    duck.legRight = -2.0f;
    duck.kneeRight = -42.0f;
    duck.armLeft = 160.0f;
    duck.armLeftOut = -20.0f;
    duck.armRight = 145.0f;
    duck.armRightOut = 20.0f;
    duck.squash = 0.92f;
    duck.width = 1.04f;
    duck = FeetAt(duck);
    Pose push2 = duck;
    push2.armLeft -= 6.0f;
    push2.armRight -= 6.0f;
    push2.squash = 0.94f;
    AddClip(c, "Ceiling", PoseClip(1.0f, true, Settled()).At(0.0f, duck).At(0.5f, push2));

    Fade(c, "Grounded", "Jump", {If(kJump)}, 0.05f);
    Fade(c, "Grounded", "Ceiling", {If(kCeilingHit)}, 0.12f);
    Fade(c, "Grounded", "Air", {IfNot(kFloorGrounded)}, 0.15f);
    Fade(c, "Land", "Jump", {If(kJump)}, 0.05f);
    Fade(c, "Land", "Air", {IfNot(kFloorGrounded)}, 0.15f);
    FadeAtEnd(c, "Land", "Grounded", 0.1f);
    FadeAfter(c, "Jump", "DoubleJump", kSecondJumpAfter, {If(kJump)}, 0.05f);
    FadeAtEnd(c, "Jump", "Air", 0.12f);
    Fade(c, "Air", "DoubleJump", {If(kJump)}, 0.05f);
    Fade(c, "Air", "Land", {If(kFloorGrounded)}, 0.06f);
    Fade(c, "Air", "Ceiling", {If(kCeilingHit)}, 0.1f);
    Fade(c, "DoubleJump", "Land", {If(kFloorGrounded)}, 0.08f);
    FadeAtEnd(c, "DoubleJump", "Air", 0.12f);
    Fade(c, "Ceiling", "Jump", {If(kJump)}, 0.05f);
    Fade(c, "Ceiling", "Land", {If(kFloorGrounded)}, 0.08f);
    Fade(c, "Ceiling", "Air", {IfNot(kCeilingHit)}, 0.15f);
}

// --- Skating ---------------------------------------------------------------------------------

// Crouched on the board, front foot forward, arms out; `slope` tilts the board (degrees, nose up
// for uphill) and the rider leans with it by half.
Pose Ride(float slope) {
    Pose p;
    p.board = slope;
    p.lean = -14.0f + 0.5f * slope;
    p.head = 12.0f - 0.3f * slope;
    const float deeper = std::fabs(slope) / 45.0f * 12.0f;
    p.legLeft = 42.0f;
    p.kneeLeft = -76.0f - deeper;
    p.legRight = 18.0f;
    p.kneeRight = -60.0f - deeper;
    p.armLeft = 40.0f;
    p.armLeftOut = -38.0f;
    p.armRight = -45.0f;
    p.armRightOut = 38.0f;
    return StandingOn(Planted(p, slope), kDeckTop);
}

PoseClip Cruise(float slope) {
    Pose low = Ride(slope);
    low.kneeLeft -= 8.0f;
    low.kneeRight -= 8.0f;
    low.armLeft += 6.0f;
    low.armRight -= 6.0f;
    low = StandingOn(Planted(low, slope), kDeckTop);
    return PoseClip(1.2f, true, SettledOnBoard()).At(0.0f, Ride(slope)).At(0.5f, low);
}

Pose BoardRise() {
    Pose p = Ride(18.0f);
    p.lean = -4.0f;
    p.legLeft = 62.0f;
    p.kneeLeft = -100.0f;
    p.legRight = 12.0f;
    p.kneeRight = -88.0f;
    p.armLeft = 70.0f;
    p.armLeftOut = -48.0f;
    p.armRight = -20.0f;
    p.armRightOut = 48.0f;
    return StandingOn(Planted(p, p.board), kDeckTop);
}

Pose BoardFall() {
    Pose p = Ride(-6.0f);
    p.lean = -10.0f;
    p.legLeft = 26.0f;
    p.kneeLeft = -40.0f;
    p.legRight = -14.0f;
    p.kneeRight = -36.0f;
    p.armLeft = 30.0f;
    p.armLeftOut = -72.0f;
    p.armRight = -30.0f;
    p.armRightOut = 72.0f;
    return StandingOn(Planted(p, p.board), kDeckTop);
}

void AddSkatingStates(AnimatorController& c) {
    AddBlend(c, "Skate", kSkateAngle, {{0.0f, Cruise(-45.0f)}, {0.5f, Cruise(0.0f)}, {1.0f, Cruise(45.0f)}});

    Pose load = Ride(0.0f);
    load.legLeft = 55.0f;
    load.kneeLeft = -100.0f;
    load.legRight = 8.0f;
    load.kneeRight = -90.0f;
    load.armLeft = -20.0f;
    load.armRight = -40.0f;
    load.squash = 0.95f;
    load = StandingOn(Planted(load), kDeckTop);
    Pose pop = BoardRise();
    pop.board = 28.0f;
    pop = StandingOn(Planted(pop, pop.board), kDeckTop);
    AddClip(c, "SkateJump",
            PoseClip(0.2f, false, OnBoard()).At(0.0f, load).At(0.5f, pop).At(1.0f, BoardRise()));

    AddBlend(
        c, "SkateAir", kJumpParam,
        {{0.0f, Floating(BoardRise(), OnBoard(), 5.0f)}, {1.0f, Floating(BoardFall(), OnBoard(), 8.0f)}});

    // The rider jumps clear and the board turns a full circle under the feet.
    Pose clear = BoardRise();
    clear.height += 0.1f;
    clear.legLeft = 75.0f;
    clear.kneeLeft = -112.0f;
    clear.legRight = 40.0f;
    clear.kneeRight = -106.0f;
    clear.board = 0.0f;
    clear = FeetAt(clear, -20.0f);
    PoseClip trick(0.45f, false, With(OnBoard(), {JointEnum::BoardSpin}));
    trick.At(0.0f, BoardRise()).At(0.2f, clear).At(0.7f, clear).At(1.0f, BoardRise());
    trick.Key(JointEnum::BoardSpin, 0.0f, 0.0f).Key(JointEnum::BoardSpin, 0.15f, 20.0f);
    trick.Key(JointEnum::BoardSpin, 0.75f, 345.0f).Key(JointEnum::BoardSpin, 0.85f, 360.0f);
    trick.Key(JointEnum::BoardSpin, 1.0f, 360.0f);
    AddClip(c, "SkateTrick", trick);

    Pose absorb = Ride(0.0f);
    absorb.kneeLeft = -92.0f;
    absorb.kneeRight = -80.0f;
    absorb.legLeft = 48.0f;
    absorb.lean = -14.0f;
    absorb.squash = 0.9f;
    absorb.width = 1.06f;
    absorb = StandingOn(Planted(absorb), kDeckTop);
    AddClip(c, "SkateLand", PoseClip(0.28f, false, SettledOnBoard()).At(0.0f, absorb).At(1.0f, Ride(0.0f)));

    Fade(c, "Skate", "SkateJump", {If(kJump)}, 0.05f);
    Fade(c, "Skate", "SkateAir", {IfNot(kFloorGrounded)}, 0.15f);
    FadeAfter(c, "SkateJump", "SkateTrick", kSecondJumpAfter, {If(kJump)}, 0.05f);
    FadeAtEnd(c, "SkateJump", "SkateAir", 0.1f);
    Fade(c, "SkateAir", "SkateTrick", {If(kJump)}, 0.05f);
    Fade(c, "SkateAir", "SkateLand", {If(kFloorGrounded)}, 0.06f);
    Fade(c, "SkateTrick", "SkateLand", {If(kFloorGrounded)}, 0.08f);
    FadeAtEnd(c, "SkateTrick", "SkateAir", 0.1f);
    Fade(c, "SkateLand", "SkateJump", {If(kJump)}, 0.05f);
    Fade(c, "SkateLand", "SkateAir", {IfNot(kFloorGrounded)}, 0.15f);
    FadeAtEnd(c, "SkateLand", "Skate", 0.1f);
}

}  // namespace

platform::AnimatorController CharacterAnimatorController() {
    AnimatorController c;
    c.AddFloat(kJumpParam, 0.5f)
        .AddBool(kFloorGrounded, true)
        .AddBool(kJump)
        .AddBool(kCeilingHit)
        .AddFloat(kSkateAngle, 0.5f)
        .AddTrigger(kSwitchToRunning)
        .AddTrigger(kSwitchToSkating)
        .AddFloat(kRunningSpeed, 1.0f)
        .AddBool(kSkating);

    c.AddLayer("Base");
    AddRunningStates(c);
    AddSkatingStates(c);
    c.SetDefaultState("Grounded");
    // From either set of states to the other, into the air or onto the floor as the runner is.
    Fade(c, "", "Skate", {If(kSwitchToSkating), If(kFloorGrounded)}, 0.2f);
    Fade(c, "", "SkateAir", {If(kSwitchToSkating), IfNot(kFloorGrounded)}, 0.2f);
    Fade(c, "", "Grounded", {If(kSwitchToRunning), If(kFloorGrounded)}, 0.2f);
    Fade(c, "", "Air", {If(kSwitchToRunning), IfNot(kFloorGrounded)}, 0.2f);

    c.AddLayer("Running", 0.0f);
    AddBlend(c, "Run", kRunningSpeed,
             {{0.4f, RunCycle({0.6f, 24.0f, 75.0f, 30.0f, -6.0f, 0.015f})},
              {1.2f, RunCycle({0.5f, 36.0f, 110.0f, 50.0f, -13.0f, 0.035f})}},
             kRunning);
    c.SetSpeedParameter("Run", kRunningSpeed, kRunning);
    c.AddState("Rest", 1.0f, true, 1.0f, kRunning);
    // The layer's weight is switched on and off at once; its blend follows in a few frames, and
    // the run plays on (without its footsteps) while it fades out.
    c.SetLayerWeightFade(kRunning, kRunningLayerFade);
    Fade(c, "Run", "Rest", {If(kSkating)}, kRunningLayerFade, kRunning);
    Fade(c, "Run", "Rest", {IfNot(kFloorGrounded)}, kRunningLayerFade, kRunning);
    c.AddTransition("Rest", "Run", {IfNot(kSkating), If(kFloorGrounded)}, kRunning);
    return c;
}

}  // namespace game
