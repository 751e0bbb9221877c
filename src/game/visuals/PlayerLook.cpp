/*
 * Builds the runner's visible body from code and connects it to the gameplay components that drive
 * it. BuildModel makes the jointed figure and its skateboard, and both entry points start from it:
 * one sets up a character standing on the board with a painted shadow, the other dresses a
 * playable runner with animation, trail, ground shadow, debris and particles. The runner's
 * gameplay components must exist beforehand, since they are looked up once and passed on as
 * pointers. One body material is shared by the main limbs, so CharacterColors recolours the figure
 * through a single object. The particle looks are built by copying an earlier look and changing a
 * few fields, so the order of those blocks matters.
 */
#include "game/visuals/PlayerLook.h"

#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/CharacterColorSwitchRotation.h"
#include "game/gameplay/CharacterColors.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundDeathEffect.h"
#include "game/gameplay/GroundHitEffect.h"
#include "game/gameplay/GroundMovementPS.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/JumpPS.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerColorSwitchEffect.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMeshController.h"
#include "game/gameplay/PlayerSkateEffect.h"
#include "game/gameplay/PlayerTrail.h"
#include "game/gameplay/RunnerTuning.h"
#include "game/gameplay/ShadowProjector.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/util/ExtensionMethods.h"
#include "game/util/VisibilityChecker.h"
#include "game/visuals/CharacterAnimator.h"
#include "game/visuals/CharacterRig.h"
#include "game/visuals/EffectParticles.h"
#include "game/visuals/GroundHitDebris.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "game/visuals/JumpingEffect.h"
#include "game/visuals/LateColorSwitchBoostEffect.h"
#include "game/visuals/MeshBuilder.h"
#include "game/visuals/SkatingRunningSwitchEffect.h"
#include "game/visuals/VXTrail.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Vector3;

// Vertex colours tint the material's colour, so white leaves it as it is.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kEmissionId = Material::PropertyToID("_EmissionColor");
constexpr int kCullId = Material::PropertyToID("_Cull");

// Creates a child that takes over its parent's layer. The layer is copied once, so the character's
// own must be set before its model is built.
GameObject& Part(const char* name, GameObject& parent, Vector3 localPosition) {
    GameObject& part = GameObject::Create(name, &parent);
    part.SetLayer(parent.Layer());
    part.GetTransform().SetLocalPosition(localPosition);
    return part;
}

// Gives an object its mesh and material. The material is shared rather than copied, so changing it
// later shows on the other parts that use it.
void Show(GameObject& object, const MeshBuilder& builder, const char* mesh,
          std::shared_ptr<Material> material) {
    object.AddComponent<platform::MeshFilter>().SetMesh(builder.Build(mesh));
    object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::move(material));
}

std::shared_ptr<Material> Lit(Color color, Color emission = {0, 0, 0, 1}) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(color);
    m->SetColor(kEmissionId, emission);
    return m;
}

// What the callers need after the build. The pointers refer to objects in the character's
// hierarchy and do not own them.
struct Model {
    GameObject* board = nullptr;
    std::shared_ptr<Material> body;
    GameObject* trailAnchor = nullptr;
};

// The runner, facing +x with its feet at the origin: a round body and a big head with goggles,
// arms, legs bending at the knees, white shoes, and a skateboard (hidden until skating). The
// parts hang on the joints its clips move (`CharacterRig`).
Model BuildModel(GameObject& character) {
    using namespace CharacterRig;
    Model m;
    // Used for torso, head, arms, thighs and shins; CharacterColors later receives this same
    // object.
    m.body = Lit({0.17f, 0.40f, 0.90f, 1.0f}, {0.02f, 0.02f, 0.03f, 1.0f});
    auto light = Lit({0.96f, 0.95f, 0.92f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f});
    auto dark = Lit({0.09f, 0.09f, 0.13f, 1.0f});
    auto glass = Lit({0.55f, 0.9f, 1.0f, 1.0f}, {0.18f, 0.32f, 0.38f, 1.0f});

    GameObject& model = Part("Model", character, {});
    // Somersaults turn the body about its middle; parts below are placed from the feet up.
    GameObject& spin = Part("Spin", model, {0.0f, kSpinHeight, 0.0f});
    // Turns a height above the feet into Spin's local space. The torso's 0.40 becomes 0.40 -
    // kSpinHeight, and Spin's own offset brings it back to 0.40.
    auto at = [](float x, float y, float z) { return Vector3{x, y - kSpinHeight, z}; };

    GameObject& torso = Part("Torso", spin, at(0.0f, 0.40f, 0.0f));
    {
        MeshBuilder b;
        b.AddEllipsoid({0.0f, 0.0f, 0.0f}, {0.16f, 0.15f, 0.15f}, kWhite, 12, 18);
        Show(torso, b, "RunnerTorso", m.body);
        MeshBuilder belly;
        // The belly reaches x = 0.06 + 0.11 = 0.17, just past the torso's 0.16, while its z radius
        // of 0.12 stays inside the torso's 0.15. So the light patch shows at the front and not at
        // the sides.
        belly.AddEllipsoid({0.06f, -0.01f, 0.0f}, {0.11f, 0.11f, 0.12f}, kWhite, 10, 14);
        Show(Part("Belly", torso, {}), belly, "RunnerBelly", light);
    }

    // The head's underside is at 0.62 - 0.16 = 0.46 and the torso's top at 0.55, so the two
    // overlap and no neck is needed.
    GameObject& head = Part("Head", spin, at(0.02f, 0.62f, 0.0f));
    {
        MeshBuilder b;
        b.AddEllipsoid({0.0f, 0.0f, 0.0f}, {0.17f, 0.16f, 0.165f}, kWhite, 14, 22);
        b.AddEllipsoid({-0.02f, 0.15f, 0.0f}, {0.05f, 0.05f, 0.05f}, kWhite, 6, 10);  // a tuft
        Show(head, b, "RunnerHead", m.body);
        MeshBuilder goggles;
        // Half the strap's depth is 0.169, a little more than the head's 0.165, so it shows as a
        // band on both sides.
        goggles.AddBox({0.02f, 0.035f, 0.0f}, {0.3f, 0.03f, 0.338f}, kWhite);
        Show(Part("Strap", head, {}), goggles, "RunnerStrap", dark);
        // Both lenses go into one mesh. They reach x = 0.18, in front of the head's 0.17.
        MeshBuilder lenses;
        for (float z : {-0.075f, 0.075f})
            lenses.AddEllipsoid({0.145f, 0.035f, z}, {0.035f, 0.055f, 0.05f}, kWhite, 8, 12);
        Show(Part("Lenses", head, {}), lenses, "RunnerLenses", glass);
        MeshBuilder smile;
        // Moved slightly towards the camera, which looks along +z. Its front at x = 0.165 stands
        // clear of the head, whose surface curves back to about 0.15 at this height.
        smile.AddBox({0.155f, -0.07f, -0.02f}, {0.02f, 0.018f, 0.07f}, kWhite);
        Show(Part("Mouth", head, {}), smile, "RunnerMouth", dark);
    }

    // The pivot sits at the shoulder and the meshes hang below it, so turning the pivot swings the
    // arm and hand together.
    auto arm = [&](const char* name, float z) {
        GameObject& pivot = Part(name, spin, at(0.0f, 0.5f, z));
        MeshBuilder b;
        b.AddEllipsoid({0.0f, -0.1f, 0.0f}, {0.045f, 0.11f, 0.045f}, kWhite, 8, 10);
        Show(pivot, b, "RunnerArm", m.body);
        MeshBuilder hand;
        hand.AddEllipsoid({0.0f, -0.21f, 0.0f}, {0.05f, 0.05f, 0.05f}, kWhite, 6, 10);
        Show(Part("Hand", pivot, {}), hand, "RunnerHand", light);
    };
    arm("ArmLeft", -0.17f);
    arm("ArmRight", 0.17f);

    // Hip, knee and ankle are nested, so a turn of the hip carries the shin and foot along, and a
    // turn of the knee carries the foot. Each mesh is placed relative to its own joint, with the
    // next joint kThigh or kShin below.
    auto leg = [&](const char* name, const char* knee, const char* ankleName, float z) {
        GameObject& hip = Part(name, spin, at(0.0f, kHipHeight, z));
        MeshBuilder thigh;
        thigh.AddEllipsoid({0.0f, -0.065f, 0.0f}, {0.058f, 0.085f, 0.058f}, kWhite, 8, 10);
        Show(hip, thigh, "RunnerThigh", m.body);
        GameObject& shin = Part(knee, hip, {0.0f, -kThigh, 0.0f});
        MeshBuilder calf;
        calf.AddEllipsoid({0.0f, -0.055f, 0.0f}, {0.05f, 0.075f, 0.05f}, kWhite, 8, 10);
        Show(shin, calf, "RunnerShin", m.body);
        GameObject& ankle = Part(ankleName, shin, {0.0f, -kShin, 0.0f});
        MeshBuilder shoe;
        shoe.AddEllipsoid({0.035f, -kSole + 0.045f, 0.0f}, {0.1f, 0.05f, 0.065f}, kWhite, 8, 12);
        Show(Part("Shoe", ankle, {}), shoe, "RunnerShoe", light);
        MeshBuilder under;
        // Centre and size are chosen so that the sole runs from -kHeel to +kToe along x, with its
        // underside exactly kSole below the ankle.
        under.AddBox({0.5f * (kToe - kHeel), -kSole + 0.01f, 0.0f}, {kHeel + kToe, 0.02f, 0.11f}, kWhite);
        Show(Part("Sole", ankle, {}), under, "RunnerSole", dark);
    };
    leg("LegLeft", "KneeLeft", "AnkleLeft", -0.075f);
    leg("LegRight", "KneeRight", "AnkleRight", 0.075f);

    // Hangs on the character rather than on Spin, so somersaults do not turn the board.
    GameObject& board = Part("Skateboard", character, {0.0f, 0.0f, 0.0f});
    {
        GameObject& deckObject = Part("Deck", board, {});
        MeshBuilder deck;
        deck.AddBox({0.0f, 0.075f, 0.0f}, {0.66f, 0.035f, 0.24f}, kWhite);
        // The nose and tail are short boxes tilted by 25 degrees in opposite directions, so their
        // outer ends rise by about 0.05 × sin 25° = 0.02 above their middles.
        deck.AddBox({0.36f, 0.095f, 0.0f}, {0.1f, 0.03f, 0.24f}, kWhite,
                    platform::Quaternion::Euler(0.0f, 0.0f, 25.0f));
        deck.AddBox({-0.36f, 0.095f, 0.0f}, {0.1f, 0.03f, 0.24f}, kWhite,
                    platform::Quaternion::Euler(0.0f, 0.0f, -25.0f));
        Show(deckObject, deck, "SkateDeck", Lit({1.0f, 0.78f, 0.2f, 1.0f}, {0.12f, 0.08f, 0.0f, 1.0f}));
        MeshBuilder wheels;
        // With centre height and radius both 0.035 the wheels just touch y = 0. Their tops at 0.07
        // reach into the deck, whose underside is at 0.0575, so no axles are needed.
        for (float x : {-0.22f, 0.22f})
            for (float z : {-0.1f, 0.1f}) wheels.AddCylinderZ({x, 0.035f, z}, 0.035f, 0.04f, kWhite, 12);
        Show(Part("Wheels", deckObject, {}), wheels, "SkateWheels", dark);
    }
    // Switching this one object off hides deck and wheels together.
    board.SetActive(false);
    m.board = &board;
    // Placed behind the body and under Model instead of Spin, so the trail's starting point keeps
    // still during a somersault.
    m.trailAnchor = &Part("TrailAnchor", model, {-0.12f, 0.42f, 0.0f});
    return m;
}

// A chip of ground: a flat shard of the ground's colour.
GroundHitDebrisManager::Template DebrisTemplate(Color color, const char* name) {
    // The chip glows with 15 percent of its own colour: a red of 0.8 gives an emission of 0.12.
    auto material = Lit(color, {color.r * 0.15f, color.g * 0.15f, color.b * 0.15f, 1.0f});
    MeshBuilder b;
    // The outline is convex and counter-clockwise, as AddPrism needs. Starting at -0.04 with a
    // depth of 0.08 centres the chip on z = 0, so it tumbles about its middle.
    b.AddPrism({{-0.1f, -0.065f}, {0.08f, -0.08f}, {0.11f, 0.05f}, {-0.03f, 0.1f}}, -0.04f, 0.08f, kWhite);
    auto mesh = b.Build(name);
    // Each call makes a new chip, while mesh and material are built once and kept alive by the
    // captured pointers. The name is captured as a plain pointer and must outlive the template;
    // the callers pass string literals.
    return [material, mesh, name]() -> GameObject& {
        GameObject& root = GameObject::Create(name);
        GameObject& piece = GameObject::Create("Piece", &root);
        piece.AddComponent<platform::MeshFilter>().SetMesh(mesh);
        piece.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
        // Added before GroundHitDebris, which is given its address, and on the same object as the
        // renderer.
        auto& checker = piece.AddComponent<VisibilityChecker>();
        piece.AddComponent<GroundHitDebris>().SetVisibilityChecker(&checker);
        return root;
    };
}

// One controller for every character: animators share it.
std::shared_ptr<const platform::AnimatorController> CharacterController() {
    // Built on the first call and kept for the rest of the program, so building another character
    // costs no new controller.
    static const auto controller =
        std::make_shared<const platform::AnimatorController>(CharacterAnimatorController());
    return controller;
}

}  // namespace

// Dresses a character that has no runner behind it: no gameplay components are looked up, and the
// colour comes straight from the given PlayerColor. Returns the animator so that the caller can
// drive it.
platform::Animator& BuildStandingCharacter(GameObject& character, PlayerColor& color,
                                           const PlayerLookConfig& config) {
    // Lives until the function returns, so the components below are added and given their parts
    // within one batch.
    platform::AwakeBatch batch;
    Model model = BuildModel(character);
    // BuildModel leaves the board hidden. There is no CharacterAnimsController here to switch it,
    // so it is shown by hand.
    model.board->SetActive(true);
    auto& animator = character.AddComponent<platform::Animator>();
    animator.SetController(CharacterController());
    // The running layer's foot events find their handler here too, though nothing listens.
    character.AddComponent<CharacterAnimEvents>();
    auto& colors = character.AddComponent<CharacterColors>();
    colors.SetPlayerColor(&color);
    colors.SetReferenceColors(config.red, config.blue);
    // The material shared by the limbs, so one colour change reaches the whole body.
    colors.SetQuillibarMaterial(model.body);
    character.AddComponent<CharacterColorSwitchRotation>().SetPlayerColor(&color);
    // A soft shadow on the floor under the board: two dark discs, the smaller one denser.
    GameObject& shadowObject = GameObject::Create("StandingShadow", &character);
    // Raised slightly so that the shadow does not flicker against a floor at y = 0.
    shadowObject.GetTransform().SetLocalPosition({0.0f, 0.002f, 0.0f});
    MeshBuilder b;
    constexpr int kSides = 32;
    // Each disc is a fan of 32 triangles, flattened to 0.6 along z: the radius of 0.55 reaches
    // 0.33 in depth. Where the two overlap, ordinary alpha blending gives 1 - 0.82 × 0.7, about
    // 0.43 darkness, against 0.18 at the rim.
    for (const auto& [radius, alpha] : {std::pair{0.55f, 0.18f}, std::pair{0.38f, 0.3f}})
        for (int i = 0; i < kSides; ++i) {
            const float a0 = 2.0f * platform::Mathf::kPI * i / kSides,
                        a1 = 2.0f * platform::Mathf::kPI * (i + 1) / kSides;
            b.AddTriangle({}, {radius * std::cos(a0), 0, 0.6f * radius * std::sin(a0)},
                          {radius * std::cos(a1), 0, 0.6f * radius * std::sin(a1)}, {1, 1, 1, alpha});
        }
    auto shadow = std::make_shared<Material>("Unlit/Transparent");
    shadow->SetColor({0.02f, 0.02f, 0.05f, 1.0f});
    // The fans are wound with their fronts facing down, so back faces must be drawn for the shadow
    // to be seen from above.
    shadow->SetFloat(kCullId, 0.0f);
    shadowObject.AddComponent<platform::MeshFilter>().SetMesh(b.Build("StandingShadow"));
    shadowObject.AddComponent<platform::MeshRenderer>().SetSharedMaterial(shadow);
    return animator;
}

// Dresses the runner's "Character" child and returns the pieces that other code talks to. The
// returned pointers do not own anything; the objects belong to the scene.
PlayerLookParts BuildPlayerLook(GameObject& runner, const PlayerLookConfig& config) {
    PlayerLookParts parts;
    platform::Transform* characterTransform = runner.GetTransform().Find("Character");
    // Without the child there is nothing to dress, and the parts come back unfilled.
    if (!characterTransform) return parts;
    GameObject& character = characterTransform->GetGameObject();
    // The controller doubles as the mark of a finished build. A second call changes nothing and
    // also returns unfilled parts, so the result of the first one has to be kept.
    if (character.GetComponent<CharacterAnimsController>()) return parts;

    // A component the runner lacks gives a null pointer here, which is handed on as it is. Add the
    // gameplay components before calling this.
    auto* body = runner.GetComponent<platform::Rigidbody2D>();
    auto* color = runner.GetComponent<PlayerColor>();
    auto* ground = runner.GetComponent<GroundedCheck>();
    auto* jump = runner.GetComponent<PlayerJump>();
    auto* controller = runner.GetComponent<PlayerController>();
    auto* boost = runner.GetComponent<SpeedUpPickupPlayerBoost>();
    auto* late = runner.GetComponent<LateColorSwitchBoost>();

    platform::AwakeBatch batch;
    parts.character = &character;
    // The runner's origin rides a little above the floor it touches; the feet go down onto it.
    character.GetTransform().SetLocalPosition({0.0f, -RunnerTuning::kFeetClearance, 0.0f});
    Model model = BuildModel(character);

    // The character: its animator driven from the runner, its colour and spin.
    auto& anims = character.AddComponent<CharacterAnimsController>();
    // The controller receives the hidden board along with the gameplay state it reads.
    anims.SetParts(ground, jump, body, boost, model.board);
    auto& animator = character.AddComponent<platform::Animator>();
    animator.SetController(CharacterController());
    // Handed back in the parts so that callers can reach the animation events.
    parts.animEvents = &character.AddComponent<CharacterAnimEvents>();
    character.AddComponent<PlayerMeshController>().SetParts(ground, body);
    auto& colors = character.AddComponent<CharacterColors>();
    colors.SetPlayerColor(color);
    colors.SetReferenceColors(config.red, config.blue);
    colors.SetQuillibarMaterial(model.body);
    character.AddComponent<CharacterColorSwitchRotation>().SetPlayerColor(color);
    parts.animsController = &anims;

    // A root object of its own, not a child of the runner, so the effects do not inherit its
    // movement. Those that need its position are given its transform or an anchor.
    GameObject& effects = GameObject::Create("PlayerEffects");
    const Color redTrail = ColorWithValue(config.red, 1.0f);
    const Color blueTrail = ColorWithValue(config.blue, 1.0f);

    // Ribbon.
    auto& trail = effects.AddComponent<VXTrail>();
    {
        VXTrail::Settings s;
        // Colour keys come first, then alpha keys as pairs of alpha and position. The ribbon
        // starts invisible, peaks at 0.55 after 8 percent of its length, is down to 0.3 at the
        // middle and fades out at the end.
        s.gradient = platform::Gradient({{kWhite, 0.0f}, {{0.8f, 0.9f, 1.0f, 1.0f}, 1.0f}},
                                        {{0.0f, 0.0f}, {0.55f, 0.08f}, {0.3f, 0.5f}, {0.0f, 1.0f}});
        s.material = std::make_shared<Material>("Unlit/Transparent");
        s.material->SetFloat(kCullId, 0.0f);
        // Widens from 0.12 to 0.55 while it fades, so the ribbon spreads out instead of ending in
        // a hard edge.
        s.startWidth = 0.12f;
        s.endWidth = 0.55f;
        s.sortingOrder = 1;
        // The settings are moved away here, so fill in s before this line.
        trail.SetSettings(std::move(s));
        trail.SetFollowTransform(model.trailAnchor ? &model.trailAnchor->GetTransform() : nullptr);
    }
    effects.AddComponent<PlayerTrail>().SetParts(&trail, controller);
    parts.trail = &trail;

    // Blob shadow: a soft dark disc on the ground under the runner.
    GameObject& projector = GameObject::Create("ShadowProjector");
    GameObject& disc = GameObject::Create("Shadow", &projector);
    {
        MeshBuilder b;
        const int n = 28;
        // Three bands, each 0.09 wide, cover radii from 0.08 to 0.35. Their alphas step down
        // through 0.55, 0.37 and 0.19, which softens the edge without a texture.
        for (int ring = 0; ring < 3; ++ring) {
            const float r0 = 0.08f + ring * 0.09f, r1 = r0 + 0.09f;
            const Color c0{1, 1, 1, 0.55f - ring * 0.18f};
            for (int i = 0; i < n; ++i) {
                const float a0 = 2.0f * platform::Mathf::kPI * i / n,
                            a1 = 2.0f * platform::Mathf::kPI * (i + 1) / n;
                const Vector3 p00{r0 * std::cos(a0), 0, r0 * std::sin(a0) * 0.9f},
                    p01{r0 * std::cos(a1), 0, r0 * std::sin(a1) * 0.9f};
                const Vector3 p10{r1 * std::cos(a0), 0, r1 * std::sin(a0) * 0.9f},
                    p11{r1 * std::cos(a1), 0, r1 * std::sin(a1) * 0.9f};
                // Each piece of a band is a four-cornered patch, cut into two triangles along
                // p00-p11.
                b.AddTriangle(p00, p10, p11, c0);
                b.AddTriangle(p00, p11, p01, c0);
            }
        }
        // Fills the hole inside the first band. Its radii of 0.08 and 0.072 (0.08 × 0.9) and its
        // alpha match that band's inner edge, so no seam shows.
        for (int i = 0; i < n; ++i) {
            const float a0 = 2.0f * platform::Mathf::kPI * i / n,
                        a1 = 2.0f * platform::Mathf::kPI * (i + 1) / n;
            b.AddTriangle({}, {0.08f * std::cos(a0), 0, 0.072f * std::sin(a0)},
                          {0.08f * std::cos(a1), 0, 0.072f * std::sin(a1)}, {1, 1, 1, 0.55f});
        }
        auto shadow = std::make_shared<Material>("Unlit/Transparent");
        // The vertices are white and differ only in alpha, so the shadow's colour is set here
        // alone.
        shadow->SetColor({0.05f, 0.05f, 0.1f, 1.0f});
        // As with the standing shadow, the triangles face down and must be drawn from behind.
        shadow->SetFloat(kCullId, 0.0f);
        disc.AddComponent<platform::MeshFilter>().SetMesh(b.Build("BlobShadow"));
        disc.AddComponent<platform::MeshRenderer>().SetSharedMaterial(shadow);
    }
    auto& shadow = projector.AddComponent<ShadowProjector>();
    // The last argument is a layer mask with the single bit of kGround set; a layer number of 8,
    // for instance, would give 256.
    shadow.SetParts(&runner.GetTransform(), &projector, &disc, &character, 1 << GameLayers::kGround);
    parts.shadow = &shadow;

    // Debris pools.
    GameObject& debrisObject = GameObject::Create("GroundHitDebrisManager");
    auto& debris = debrisObject.AddComponent<GroundHitDebrisManager>();
    // Blue comes first here, while SetReferenceColors and SetBaseColors take red first.
    debris.SetTemplates(DebrisTemplate(config.blue, "BlueGroundHitDebris"),
                        DebrisTemplate(config.red, "RedGroundHitDebris"));
    parts.debris = &debris;

    // Particle systems.
    ParticleLook smokeLook;
    // The base for the death smoke, the jump puff and the skating-to-running puff. They copy it at
    // the point where they are declared, so a change here reaches them too unless they override
    // the field.
    smokeLook.maxParticles = 48;
    smokeLook.shape = 2.0f;
    smokeLook.startSize = 0.35f;
    smokeLook.startLifetime = 0.8f;
    smokeLook.damping = 2.5f;
    smokeLook.colorOverLife = true;
    smokeLook.color = platform::Gradient({{{0.98f, 0.97f, 0.95f, 1}, 0.0f}, {{0.85f, 0.85f, 0.88f, 1}, 1.0f}},
                                         {{0.5f, 0.0f}, {0.3f, 0.4f}, {0.0f, 1.0f}});
    smokeLook.sizeKeys = {platform::Vector2{0.0f, 0.5f}, platform::Vector2{0.4f, 1.1f},
                          platform::Vector2{1.0f, 1.6f}};
    smokeLook.sizeKeyCount = 3;
    auto& landingSmoke = MakeEffectParticles("LandingSmoke", smokeLook, &effects);
    // Shares the debris manager with the death effect below, so both draw on the same chips.
    effects.AddComponent<GroundHitEffect>().SetParts(color, ground, &landingSmoke, &debris);

    ParticleLook deathSmokeLook = smokeLook;
    // Twice the landing smoke's size, and 1.1 instead of 0.8 for the lifetime.
    deathSmokeLook.startSize = 0.7f;
    deathSmokeLook.startLifetime = 1.1f;
    auto& deathSmoke = MakeEffectParticles("DeathSmoke", deathSmokeLook, &effects);
    ParticleLook ringLook;
    // This look gets no particle system of its own; the death displacement, the colour-switch
    // burst and the jump bursts are copies of it. It grows from 0.4 to 3.5 while its alpha falls
    // from 0.9 to nothing.
    ringLook.maxParticles = 16;
    ringLook.shape = 1.0f;
    ringLook.additive = true;
    ringLook.startSize = 0.6f;
    ringLook.startLifetime = 0.45f;
    ringLook.damping = 4.0f;
    ringLook.colorOverLife = true;
    ringLook.color = platform::Gradient({{kWhite, 0.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}});
    ringLook.sizeKeys = {platform::Vector2{0.0f, 0.4f}, platform::Vector2{1.0f, 3.5f}};
    ringLook.sizeKeyCount = 2;
    ParticleLook lensLook = ringLook;
    lensLook.displacement = true;
    // The copied ring look is additive, so this has to be switched off for the displacement.
    lensLook.additive = false;
    lensLook.startSize = 0.8f;
    lensLook.startLifetime = 0.55f;
    lensLook.damping = 3.0f;
    lensLook.sizeKeys = {platform::Vector2{0.0f, 0.5f}, platform::Vector2{1.0f, 4.0f}};
    auto& displacement = MakeEffectParticles("DeathDisplacement", lensLook, &effects);
    auto& death = effects.AddComponent<GroundDeathEffect>();
    death.SetParts(&debris, &displacement, &deathSmoke);
    // The one use of the controller that calls into it, hence the null check.
    if (controller) controller->SetGroundDeathEffect(&death);

    ParticleLook dustLook;
    dustLook.maxParticles = 48;
    dustLook.shape = 2.0f;
    dustLook.damping = 1.5f;
    dustLook.colorOverLife = true;
    // Fades in to an alpha of 0.22 at a fifth of its life before fading out, so the dust does not
    // pop into view.
    dustLook.color =
        platform::Gradient({{{0.95f, 0.93f, 0.9f, 1}, 0.0f}}, {{0.0f, 0.0f}, {0.22f, 0.2f}, {0.0f, 1.0f}});
    dustLook.sizeKeys = {platform::Vector2{0.0f, 0.12f}, platform::Vector2{1.0f, 0.42f}};
    dustLook.sizeKeyCount = 2;
    auto& dust = MakeEffectParticles("RunningDust", dustLook, &effects);
    // Sits on the particle object itself, unlike the effects added to the shared effects object.
    dust.GetGameObject().AddComponent<GroundMovementPS>().SetGroundCheck(ground);

    ParticleLook puffLook = smokeLook;
    puffLook.maxParticles = 8;
    puffLook.startSize = 0.4f;
    puffLook.startLifetime = 0.45f;
    // Lowers the alpha to 0.6, so a jump's puff looks lighter than landing smoke.
    puffLook.tint = {1.0f, 1.0f, 1.0f, 0.6f};
    auto& puff = MakeEffectParticles("JumpPuff", puffLook, &effects);
    puff.GetGameObject().AddComponent<JumpPS>().SetParts(jump, &runner.GetTransform());

    ParticleLook burstLook = ringLook;
    burstLook.maxParticles = 8;
    // Ends at 0.9 where the ring look ends at 3.5, which keeps the burst close to the body.
    burstLook.sizeKeys = {platform::Vector2{0.0f, 0.15f}, platform::Vector2{1.0f, 0.9f}};
    auto& switchBurst = MakeEffectParticles("ColorSwitchBurst", burstLook, &effects);
    effects.AddComponent<PlayerColorSwitchEffect>().SetParts(color, &switchBurst, body);

    ParticleLook sparkLook;
    sparkLook.maxParticles = 96;
    sparkLook.shape = 0.0f;
    sparkLook.additive = true;
    sparkLook.colorOverLife = true;
    sparkLook.color = platform::Gradient({{kWhite, 0.0f}}, {{0.95f, 0.0f}, {0.0f, 1.0f}});
    sparkLook.sizeKeys = {platform::Vector2{0.0f, 1.0f}, platform::Vector2{1.0f, 0.3f}};
    sparkLook.sizeKeyCount = 2;
    sparkLook.gravityModifier = 0.15f;
    auto& skateGround = MakeEffectParticles("SkateGroundParticles", sparkLook, &effects);
    // Differs from the ground sparks in three ways: up to 128 particles instead of 96, no gravity,
    // and a starting alpha of 0.7 instead of 0.95.
    ParticleLook flyLook = sparkLook;
    flyLook.maxParticles = 128;
    flyLook.shape = 0.0f;
    flyLook.gravityModifier = 0.0f;
    flyLook.additive = true;
    flyLook.color = platform::Gradient({{kWhite, 0.0f}}, {{0.7f, 0.0f}, {0.0f, 1.0f}});
    auto& skateFlying = MakeEffectParticles("SkateFlyingParticles", flyLook, &effects);
    auto& skate = effects.AddComponent<PlayerSkateEffect>();
    // Filled by field name, since several pointers have to be told apart; all are set before
    // SetParts takes them.
    PlayerSkateEffect::Parts skateParts;
    skateParts.flying = &skateFlying;
    skateParts.ground = &skateGround;
    skateParts.body = body;
    skateParts.anchor = model.trailAnchor ? &model.trailAnchor->GetTransform() : nullptr;
    skateParts.groundedCheck = ground;
    skateParts.playerJump = jump;
    skateParts.playerColor = color;
    skate.SetParts(skateParts);
    skate.SetBaseColors(redTrail, blueTrail);
    // The trail keeps its colour at cruising speed and whitens with the boosts.
    skate.SetColorSpeed(-5.0f, 0.25f, kWhite);

    ParticleLook jumpLook = ringLook;
    jumpLook.maxParticles = 6;
    jumpLook.startLifetime = 0.5f;
    jumpLook.sizeKeys = {platform::Vector2{0.0f, 0.2f}, platform::Vector2{1.0f, 1.4f}};
    // Two systems with the same look, so each has its own limit of 6 particles and one burst
    // cannot use up the other's.
    auto& jump0 = MakeEffectParticles("Jump0Burst", jumpLook, &effects);
    auto& jump1 = MakeEffectParticles("Jump1Burst", jumpLook, &effects);
    auto& jumping = effects.AddComponent<JumpingEffect>();
    jumping.SetParts(&jump0, &jump1, jump, &runner.GetTransform());
    jumping.SetLook(0.9f, 1.3f, 0.5f, {1, 1, 1, 0.7f});

    ParticleLook starLook;
    starLook.maxParticles = 16;
    starLook.shape = 3.0f;
    starLook.additive = true;
    starLook.colorOverLife = true;
    starLook.color =
        platform::Gradient({{{1.0f, 0.95f, 0.6f, 1}, 0.0f}, {kWhite, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Swells to 0.25 within the first fifth of its life, then shrinks to nothing as the colour
    // goes from warm yellow to white.
    starLook.sizeKeys = {platform::Vector2{0.0f, 0.05f}, platform::Vector2{0.2f, 0.25f},
                         platform::Vector2{1.0f, 0.0f}};
    starLook.sizeKeyCount = 3;
    auto& sparkle = MakeEffectParticles("LateSwitchSparkle", starLook, &effects);
    effects.AddComponent<LateColorSwitchBoostEffect>().SetParts(&sparkle, late, body);

    ParticleLook backLook = smokeLook;
    backLook.maxParticles = 4;
    backLook.sizeKeys = {platform::Vector2{0.0f, 0.3f}, platform::Vector2{1.0f, 0.8f}};
    auto& back = MakeEffectParticles("SkatingToRunning", backLook, &effects);
    // Gets the speed boost to watch and the runner's transform, because the effects object does
    // not move with the runner.
    effects.AddComponent<SkatingRunningSwitchEffect>().SetParts(boost, &back, &runner.GetTransform());
    return parts;
}

}  // namespace game
