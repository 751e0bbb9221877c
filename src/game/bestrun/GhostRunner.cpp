/*
 * Draws the level's kept run as a translucent figure beside the player. Awake builds the figure
 * hidden, then loads the pair and shows it only when the ghost setting is on, no run is being
 * watched and the track belongs to this level file. After that each LateUpdate turns the level
 * clock into a moment on the track and sets position, colour and limbs from it. No animation state
 * is carried between frames, so the pose follows from the track and the clock alone.
 */
#include "game/bestrun/GhostRunner.h"

#include <cmath>

#include "game/bestrun/BestRunFiles.h"
#include "game/bestrun/BestRuns.h"
#include "game/data/LocalSettings.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WatchSetup.h"
#include "game/gameplay/CharacterColors.h"
#include "game/level/LevelLook.h"
#include "game/util/ExtensionMethods.h"
#include "game/visuals/MeshBuilder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

constexpr const char* kTag = "[GhostRunner] ";
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kPatternId = platform::Material::PropertyToID("_Pattern");
constexpr int kPatternColorId = platform::Material::PropertyToID("_PatternColor");
constexpr int kPatternScaleId = platform::Material::PropertyToID("_PatternScale");
constexpr int kEmissionId = platform::Material::PropertyToID("_EmissionColor");
// The pattern's ink over the body colour, as on the runner.
constexpr Color kRedPattern{1.0f, 0.78f, 0.66f, 0.4f};
constexpr Color kBluePattern{0.78f, 0.9f, 1.0f, 0.45f};
// One stride (both feet) every 1.5 world units of ground covered.
constexpr float kStrideLength = 1.5f;
// The largest swing of a limb to either side.
constexpr float kSwingDegrees = 38.0f;

GameObject& Part(const char* name, GameObject& parent, Vector3 at) {
    GameObject& part = GameObject::Create(name, &parent);
    part.GetTransform().SetLocalPosition(at);
    return part;
}

void Show(GameObject& object, const MeshBuilder& builder, const char* mesh,
          const std::shared_ptr<platform::Material>& material) {
    object.AddComponent<platform::MeshFilter>().SetMesh(builder.Build(mesh));
    object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
}

}  // namespace

void GhostRunner::Awake() {
    BuildFigure();
    // Hidden until a track is accepted. The early returns below leave `_track` empty, and
    // LateUpdate then does nothing.
    _figure->SetActive(false);
    _time = TimeManager::Instance();
    if (WatchSetup::IsWatching() || !LocalSettings::GhostEnabled()) return;
    const std::string level = BestRuns::LevelScene(MainGameSetup::WorldNum(), MainGameSetup::LevelNum());
    BestRunFiles::LoadResult loaded = BestRunFiles::Load(level);
    if (!loaded.run) {
        // A level without a run gives an empty error and stays quiet; a damaged or half pair is
        // reported.
        if (!loaded.error.empty()) platform::Log::Warning(kTag + loaded.error + "; no ghost in this level");
        return;
    }
    const EnvironmentManager* environment = EnvironmentManager::Instance();
    const uint64_t levelHash = environment ? environment->GetSettings().levelFileHash : 0;
    // The recorder took its hash from the same environment settings, so equal hashes mean the run
    // was played on this level file. Without an environment the run's hash is compared with 0.
    if (loaded.run->track.levelHash != levelHash) {
        platform::Log::Info(kTag + std::string("the best run of ") + level +
                            " was run on another version of the level: no ghost");
        return;
    }
    _track = std::move(loaded.run->track);
    _figure->SetActive(true);
    // Places and poses the figure at once, so it is not left at its build position until the next
    // late update.
    LateUpdate();
}

platform::Vector3 GhostRunner::Position() const { return GetTransform().Position(); }

Color GhostRunner::BodyColor(QuillibarColor color) {
    // The runner's own colour (its ground colour at the character's brightness): a paler one
    // vanished against bright skies and mist; the translucency alone tells the ghost apart.
    Color body = ColorWithValue(LevelLook::ColorOf(color), CharacterColors::kDefaultColorValue);
    body.a = kAlpha;
    return body;
}

void GhostRunner::BuildFigure() {
    // The body and all four limbs share this material, so ShowColor recolours them together with
    // one change.
    _body = std::make_shared<platform::Material>("Standard");
    _body->SetColor(kEmissionId, {0.02f, 0.02f, 0.03f, 1.0f});
    _body->SetFloat(kPatternScaleId, 9.0f);
    // Writes to `_body`, so it can only come after the material is made.
    ShowColor(QuillibarColor::Blue);
    // The goggles dark and the hands and feet light, as on the runner: the dark band keeps the
    // figure readable against bright skies, the light ends against dark ones.
    auto dark = std::make_shared<platform::Material>("Standard");
    dark->SetColor({0.09f, 0.09f, 0.13f, kAlpha});
    auto pale = std::make_shared<platform::Material>("Standard");
    pale->SetColor({0.96f, 0.95f, 0.92f, kAlpha});
    pale->SetColor(kEmissionId, {0.08f, 0.08f, 0.08f, 1.0f});

    // The figure is a child of the ghost's own object, so switching it off hides the meshes
    // without switching off this component.
    GameObject& figure = Part("GhostFigure", GetGameObject(), {});
    _figure = &figure;
    {
        MeshBuilder b;
        b.AddEllipsoid({0.0f, 0.40f, 0.0f}, {0.16f, 0.15f, 0.15f}, kWhite, 10, 16);
        b.AddEllipsoid({0.02f, 0.62f, 0.0f}, {0.17f, 0.16f, 0.165f}, kWhite, 12, 18);
        b.AddEllipsoid({0.0f, 0.77f, 0.0f}, {0.05f, 0.05f, 0.05f}, kWhite, 6, 10);
        Show(Part("Body", figure, {}), b, "GhostBody", _body);
        MeshBuilder goggles;
        goggles.AddBox({0.04f, 0.655f, 0.0f}, {0.3f, 0.03f, 0.338f}, kWhite);
        // One lens for each side, set forward on x: the figure faces +x and its left and right lie
        // along z.
        for (float z : {-0.075f, 0.075f})
            goggles.AddEllipsoid({0.165f, 0.655f, z}, {0.035f, 0.055f, 0.05f}, kWhite, 6, 10);
        Show(Part("Goggles", figure, {}), goggles, "GhostGoggles", dark);
    }
    // Centre and tip are measured from the pivot, which sits at the shoulder or hip, so turning
    // the part swings the limb from its upper end. A leg with its pivot at 0.29 and its tip at
    // -0.25 has its foot centred at height 0.04.
    auto limb = [&](const char* name, Vector3 pivot, Vector3 centre, Vector3 radii, Vector3 tip,
                    float tipSize) -> platform::Transform* {
        GameObject& part = Part(name, figure, pivot);
        MeshBuilder b;
        b.AddEllipsoid(centre, radii, kWhite, 6, 10);
        Show(part, b, "GhostLimb", _body);
        MeshBuilder end;
        end.AddEllipsoid(tip, {tipSize * 1.6f, tipSize, tipSize * 1.2f}, kWhite, 6, 10);
        // The hand or foot is a child of the limb, so it follows the swing while keeping its own
        // pale material.
        Show(Part("End", part, {}), end, "GhostLimbEnd", pale);
        return &part.GetTransform();
    };
    _armLeft = limb("ArmLeft", {0.0f, 0.5f, -0.17f}, {0.0f, -0.1f, 0.0f}, {0.045f, 0.11f, 0.045f},
                    {0.0f, -0.21f, 0.0f}, 0.04f);
    _armRight = limb("ArmRight", {0.0f, 0.5f, 0.17f}, {0.0f, -0.1f, 0.0f}, {0.045f, 0.11f, 0.045f},
                     {0.0f, -0.21f, 0.0f}, 0.04f);
    _legLeft = limb("LegLeft", {0.0f, 0.29f, -0.075f}, {0.0f, -0.12f, 0.0f}, {0.055f, 0.13f, 0.055f},
                    {0.035f, -0.25f, 0.0f}, 0.05f);
    _legRight = limb("LegRight", {0.0f, 0.29f, 0.075f}, {0.0f, -0.12f, 0.0f}, {0.055f, 0.13f, 0.055f},
                     {0.035f, -0.25f, 0.0f}, 0.05f);
}

void GhostRunner::ShowColor(QuillibarColor color) {
    // The materials are touched only when the colour changes. An undefined colour keeps the last
    // one shown.
    if (color == _shownColor || color == QuillibarColor::Undefined) return;
    _shownColor = color;
    const bool blue = color == QuillibarColor::Blue;
    // The runner's pattern too (stripes for red, dots for blue), so the colour reads without
    // colour vision.
    _body->SetColor(BodyColor(color));
    _body->SetFloat(kPatternId, blue ? 2.0f : 1.0f);
    _body->SetColor(kPatternColorId, blue ? kBluePattern : kRedPattern);
}

void GhostRunner::LateUpdate() {
    if (!_track) return;
    // The ghost shows the run at the moment the runner is drawn at: the last physics step, or
    // between the last two when bodies are drawn interpolated.
    const TimeManager* time = _time.Get();
    const platform::TimeState& clocks = platform::Application::Current().GetTime();
    // The time drawn since the last physics step, which is how far the level clock runs ahead of
    // the bodies.
    const float sinceLastStep = static_cast<float>(clocks.time - clocks.fixedTime);
    // With the level clock at 10.013 and the last step 0.013 s ago, the clock becomes 10.000, the
    // moment of that step.
    float clock = (time ? time->LevelElapsedTime() : 0.0f) - sinceLastStep;
    if (const platform::PhysicsWorld* physics = platform::PhysicsWorld::Current();
        physics && physics->DrawInterpolation())
        clock += sinceLastStep - clocks.fixedDeltaTime;
    const platform::Vector2 at = _track->PositionAt(clock);
    // The track holds only x and y; the depth is fixed for the ghost.
    GetTransform().SetPosition({at.x, at.y, kDepth});
    const RunTrack::Sample* sample = _track->SampleAt(clock);
    ShowColor(sample->Color());
    // Legs and arms swing with the ground covered while running, and tuck in the air.
    float swing = 0.0f, tuck = 0.0f;
    if (sample->Grounded() && !sample->Skating())
        swing = kSwingDegrees * std::sin(at.x * (2.0f * platform::Mathf::kPI / kStrideLength));
    else if (!sample->Grounded())
        tuck = 30.0f;
    // Opposite limbs move against each other: a swing of 38 puts the left leg and right arm at 38
    // and the other two at -38. In the air the legs all turn by 30 and the arms by -30. Skating on
    // the ground leaves both values at 0, so the limbs hang straight.
    _legLeft->SetLocalEulerAngles({0.0f, 0.0f, swing + tuck});
    _legRight->SetLocalEulerAngles({0.0f, 0.0f, -swing + tuck});
    _armLeft->SetLocalEulerAngles({0.0f, 0.0f, -swing - tuck});
    _armRight->SetLocalEulerAngles({0.0f, 0.0f, swing - tuck});
}

}  // namespace game
