/*
 * Turns a level description into scene objects: the start, the finish, the environment manager,
 * the level's entries and finally the loader of the main game scene. Adjacent plain ground is
 * merged first; then each entry of the merged list goes through a chain of type-name tests that
 * picks its components, and the result is handed to the level dresser when there is one. Built
 * objects are kept by entry index, so that a second pass can tie hanging points to targets listed
 * before or after them.
 */
#include "game/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/flow/EnvironmentManager.h"
#include "game/flow/SceneLoaders.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/HangPoint.h"
#include "game/gameplay/InstantiateSpringVisual.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "game/gameplay/PickupSetup.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/RandomPlatformColor.h"
#include "game/gameplay/Rigidbody2DSinMove.h"
#include "game/gameplay/Rigidbody2DSinMoveAndRotation.h"
#include "game/gameplay/RotateByPlayerDistance.h"
#include "game/gameplay/RotateBySpeed.h"
#include "game/gameplay/SinMove.h"
#include "game/gameplay/SpringJoint2DFixer.h"
#include "game/gameplay/SpringVisual.h"
#include "game/level/LevelDresser.h"
#include "game/util/EnableOnVisible.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Vector2;

// Any tag that is not one of the three ground tags, an empty one included, falls through to the
// dark deadly colour, so a new kind of ground needs its own line here.
platform::Color ColorForTag(const std::string& tag) {
    if (tag == PlayerColor::kDefaultRedGroundTag) return {0.86f, 0.18f, 0.22f, 1.0f};
    if (tag == PlayerColor::kDefaultBlueGroundTag) return {0.16f, 0.42f, 0.92f, 1.0f};
    if (tag == PlayerColor::kDefaultNeutralGroundTag) return {0.62f, 0.64f, 0.68f, 1.0f};
    return {0.12f, 0.1f, 0.14f, 1.0f};  // deadly
}

// Makes a new material on every call. Two platforms of one tag therefore do not share theirs, and
// recolouring one leaves the other as it was.
std::shared_ptr<platform::Material> MaterialForTag(const std::string& tag) {
    auto material = std::make_shared<platform::Material>("Standard", tag);
    material->SetColor(ColorForTag(tag));
    return material;
}

// The index in the name tells entries of one type apart, as in "gate[7]". Rotation is in degrees
// about z, and the entry's size is not applied here: each caller decides whether it becomes a
// collider size or a scale.
GameObject& Place(platform::Scene& scene, const LevelObjectDescription& entry, const std::string& name) {
    GameObject& object = scene.CreateObject(name + "[" + std::to_string(entry.index) + "]");
    object.GetTransform().SetPosition({entry.pos.x, entry.pos.y, 0.0f});
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, entry.rotation});
    return object;
}

// A ground piece: a box collider with the piece's tag on the Ground layer, drawn with the tag's
// material. Bodies are added by the types that move.
GameObject& Ground(platform::Scene& scene, const LevelObjectDescription& entry, const std::string& tag) {
    GameObject& object = Place(scene, entry, entry.type);
    object.SetTag(tag);
    object.SetLayer(GameLayers::kGround);
    // The size goes to the collider and the transform's scale is left alone, so points given in
    // the platform's own space, such as spring anchors, stay in level units.
    object.AddComponent<platform::BoxCollider2D>().SetSize(entry.size);
    object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(MaterialForTag(tag));
    return object;
}

// A kinematic body is not moved by gravity or contacts, so a platform keeps its place until a
// component moves it or changes the body's type.
platform::Rigidbody2D& KinematicBody(GameObject& object) {
    auto& body = object.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Kinematic);
    return body;
}

// Combines the named effects with OR: the order of names does not matter, a repeated name changes
// nothing, an unknown one is ignored, and an empty list gives 0.
int AreaMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        if (name == "NoAcceleration") mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoAcceleration);
        if (name == "NoFriction") mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoFriction);
        if (name == "NoGravity") mask |= AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoGravity);
    }
    return mask;
}

// Anything but the two names tested, an empty kind included, is a Bolt.
SpeedUpPickup::SpeedUpPickupTypeEnum SpeedUpKind(const std::string& kind) {
    if (kind == "Skate") return SpeedUpPickup::SpeedUpPickupTypeEnum::Skate;
    if (kind == "SlowTime") return SpeedUpPickup::SpeedUpPickupTypeEnum::SlowTime;
    return SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt;
}

// The three cosine movers share their swing.
template <typename Mover>
void SetCosine(Mover& mover, const LevelObjectDescription& entry) {
    // A template because the movers need nothing in common but these three setters. They must be
    // set while the level is being built, from the entry's own values.
    mover.SetOffset(entry.offset);
    mover.SetSpeed(entry.speed);
    mover.SetTimingOffset(entry.timingOffset);
}

// The drawn coils of a spring platform, one per anchor, from the anchor down to a fixed foot
// `coilLength` below it. Each is made when the level wakes, by an `InstantiateSpringVisual`
// standing just above the anchor, and runs while the platform is seen.
void AddSpringCoils(platform::Scene& scene, GameObject& platform, const LevelObjectDescription& entry) {
    constexpr float kCoilOffset = 0.1f;
    // One visibility component serves all the coils of the platform, so this function is to be
    // called once per platform.
    auto& visibility = platform.AddComponent<EnableOnVisible>();
    const float radians = entry.rotation * platform::Mathf::kDeg2Rad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    for (std::size_t k = 0; k < entry.anchors.size(); ++k) {
        const Vector2 a = entry.anchors[k];
        // Rotates the anchor from the platform's space into the level's and adds the platform's
        // position. With the platform at (5, 1) turned by 90 degrees, the anchor (2, 0) gives (5,
        // 3), and the holder then stands at (5, 3.1).
        const Vector2 world{entry.pos.x + cosine * a.x - sine * a.y, entry.pos.y + sine * a.x + cosine * a.y};
        const std::string name = "springCoil[" + std::to_string(entry.index) + "." + std::to_string(k) + "]";
        GameObject& holder = scene.CreateObject(name);
        holder.GetTransform().SetPosition({world.x, world.y + kCoilOffset, 0.0f});
        auto& instantiate = holder.AddComponent<InstantiateSpringVisual>();
        instantiate.SetTargetTransform(&platform);
        instantiate.SetEnableOnVisible(&visibility);
        // Copied because the template below runs after this function has returned, when the entry,
        // part of a temporary list in Build, is gone. The scene is captured by reference and so
        // has to outlive the template.
        const int rings = entry.coilRings;
        const float length = entry.coilLength;
        instantiate.SetSpringVisualTemplate([&scene, rings, length](GameObject* parent) -> SpringVisual& {
            GameObject& coil = scene.CreateObject("Coil");
            // Without a parent the coil is still made, standing on its own in the scene.
            if (parent) coil.GetTransform().SetParent(&parent->GetTransform(), false);
            std::vector<platform::Ref<GameObject>> ringObjects;
            // Looked up when the coil is made, not when the template is, so it is the dresser
            // current at that time. With none, the rings exist but are not dressed.
            LevelDresser* dresser = LevelDresser::Current();
            for (int i = 0; i < rings; ++i) {
                GameObject& ring = scene.CreateObject("Ring");
                ring.GetTransform().SetParent(&coil.GetTransform(), false);
                if (dresser) dresser->DressSpringRing(ring);
                ringObjects.emplace_back(&ring);
            }
            auto& visual = coil.AddComponent<SpringVisual>();
            visual.SetRings(std::move(ringObjects));
            visual.SetLength(length);
            // The same constant that raised the holder above its anchor; the two uses have to stay
            // equal.
            visual.SetOffset(kCoilOffset);
            return visual;
        });
    }
}

// The lock of a platform, on an object of its own made just after the platform: the platform is
// ground of `lockedTag` until the level's locks open, then of the tag it was built with.
void AddLock(platform::Scene& scene, GameObject& platform, const LevelObjectDescription& entry,
             const std::string& lockedTag) {
    GameObject& lockObject = scene.CreateObject("lock[" + std::to_string(entry.index) + "]");
    lockObject.GetTransform().SetPosition({entry.pos.x, entry.pos.y, 0.0f});
    auto& lock = lockObject.AddComponent<PlatformLock>();
    lock.SetPlatform(&platform);
    // The renderer must already be on the platform, which holds for everything made by Ground. The
    // lock is given the locked tag and a material coloured for that same tag, so that look and
    // behaviour agree while it is closed.
    lock.SetPlatformMeshRenderer(platform.GetComponent<platform::MeshRenderer>());
    lock.SetLockedMaterial(MaterialForTag(lockedTag));
    lock.SetLockedTag(lockedTag);
    lock.SetHideOnUnlock(entry.hideOnUnlock);
}

// For types where a lock is optional: an empty locked tag means none. Plain "ground" does not come
// through here, so a locked tag on it has no effect; a fixed platform with a lock is the type
// "lock".
void AddLockIfLocked(platform::Scene& scene, GameObject& platform, const LevelObjectDescription& entry) {
    if (!entry.lockedTag.empty()) AddLock(scene, platform, entry, entry.lockedTag);
}

// Builds one entry and returns its main object, the one that Build dresses and files under the
// entry's index. Helper objects such as locks and coil holders are not returned. Types are matched
// by exact name.
GameObject* BuildEntry(platform::Scene& scene, const LevelObjectDescription& entry) {
    const std::string& type = entry.type;
    if (type == "ground") return &Ground(scene, entry, entry.tag);
    if (type == "coin") return &PickupSetup::CreateCoin(entry.pos);
    if (type == "crystal") return &PickupSetup::CreateCrystal(entry.pos);
    // Every colour other than "Red" is read as Blue, as for the player's start colour in Build.
    if (type == "checkpoint")
        return &PickupSetup::CreateCheckpoint(
            entry.pos, entry.color == "Red" ? QuillibarColor::Red : QuillibarColor::Blue, entry.size);
    if (type == "speedUp")
        return &PickupSetup::CreateSpeedUpPickup(entry.pos, SpeedUpKind(entry.kind),
                                                 entry.objectivesToUnlock);
    if (type == "gate") {
        GameObject& gate = Place(scene, entry, "gate");
        gate.SetLayer(GameLayers::kGates);
        auto& trigger = gate.AddComponent<platform::BoxCollider2D>();
        trigger.SetSize(entry.size);
        // A trigger reports overlaps without stopping bodies, so the player can pass through the
        // gate. No renderer is added here.
        trigger.SetIsTrigger(true);
        return &gate;
    }
    if (type == "area") {
        GameObject& area = Place(scene, entry, "area");
        area.SetLayer(GameLayers::kAreas);
        auto& trigger = area.AddComponent<platform::BoxCollider2D>();
        trigger.SetSize(entry.size);
        trigger.SetIsTrigger(true);
        auto& affector = area.AddComponent<AreaAffector>();
        affector.SetAreaTypeMask(AreaMask(entry.mask));
        affector.SetForce({entry.force.x, entry.force.y, 0.0f});
        return &area;
    }
    if (type == "lock") {
        GameObject& platform = Ground(scene, entry, entry.tag);
        // Unlike the moving types, this one adds its lock without testing whether a locked tag was
        // given.
        AddLock(scene, platform, entry, entry.lockedTag);
        return &platform;
    }
    if (type == "randomColor") {
        // With a tag of its own the platform is that ground once opened; its lock, made after it,
        // opens it only after the random colour was given.
        const bool locked = !entry.tag.empty();
        GameObject& platform = Ground(scene, entry, locked ? entry.tag : PlayerColor::kDefaultBlueGroundTag);
        auto& random = platform.AddComponent<RandomPlatformColor>();
        random.SetPlatform(&platform);
        random.SetPlatformMeshRenderer(platform.GetComponent<platform::MeshRenderer>());
        // Materials and tags are given as pairs, blue with blue and red with red. Crossing them
        // would show the player one colour while the platform counted as the other.
        random.SetBlueMaterial(MaterialForTag(PlayerColor::kDefaultBlueGroundTag));
        random.SetRedMaterial(MaterialForTag(PlayerColor::kDefaultRedGroundTag));
        random.SetBlueGroundTag(PlayerColor::kDefaultBlueGroundTag);
        random.SetRedGroundTag(PlayerColor::kDefaultRedGroundTag);
        if (locked) AddLock(scene, platform, entry, PlayerColor::kDefaultBlueGroundTag);
        return &platform;
    }
    if (type == "falling") {
        GameObject& platform = Ground(scene, entry, entry.tag);
        // The body comes before the component that is handed a pointer to it, and it starts
        // kinematic so that the platform does not drop at once.
        auto& body = KinematicBody(platform);
        auto& falling = platform.AddComponent<MakeDynamicWhenPlayerIsClose>();
        falling.SetRigidbody2D(&body);
        falling.SetTriggerDistance(entry.triggerDistance);
        falling.SetDisableDistance(entry.disableDistance);
        AddLockIfLocked(scene, platform, entry);
        return &platform;
    }
    if (type == "sinMoveBody") {
        GameObject& platform = Ground(scene, entry, entry.tag);
        // Added before the mover, which is built to work with a body; the entry's offset, speed
        // and timing follow.
        KinematicBody(platform);
        SetCosine(platform.AddComponent<Rigidbody2DSinMove>(), entry);
        AddLockIfLocked(scene, platform, entry);
        return &platform;
    }
    if (type == "sinMoveBodyAndRotation") {
        GameObject& platform = Ground(scene, entry, entry.tag);
        KinematicBody(platform);
        auto& mover = platform.AddComponent<Rigidbody2DSinMoveAndRotation>();
        SetCosine(mover, entry);
        mover.SetRotationOffset(entry.rotationOffset);
        mover.SetUsePlayerDistance(entry.usePlayerDistance);
        AddLockIfLocked(scene, platform, entry);
        return &platform;
    }
    if (type == "spring") {
        GameObject& platform = Ground(scene, entry, entry.tag);
        // Not made kinematic like the other moving platforms, because a kinematic body does not
        // answer to the forces of joints.
        auto& body = platform.AddComponent<platform::Rigidbody2D>();
        body.SetFreezeRotation(false);
        // One joint per anchor, so with two anchors the platform hangs on two springs. The anchors
        // are in the platform's own space, as in AddSpringCoils.
        for (Vector2 anchor : entry.anchors) {
            auto& joint = platform.AddComponent<platform::SpringJoint2D>();
            joint.SetAnchor(anchor);
            joint.SetAutoConfigureDistance(false);
        }
        platform.AddComponent<SpringJoint2DFixer>();
        // Fewer than two rings means no drawn coils; the joints above are there either way.
        if (entry.coilRings >= 2) AddSpringCoils(scene, platform, entry);
        AddLockIfLocked(scene, platform, entry);
        return &platform;
    }
    if (type == "sinMoveDecoration" || type == "decoration") {
        GameObject& decoration = Place(scene, entry, type);
        // A decoration gets no collider here, so its size is applied as scale instead. The
        // renderer is added without a material.
        decoration.GetTransform().SetLocalScale({entry.size.x, entry.size.y, 1.0f});
        decoration.AddComponent<platform::MeshRenderer>();
        if (type == "sinMoveDecoration") SetCosine(decoration.AddComponent<SinMove>(), entry);
        // The two tilts are independent of each other and of the cosine movement; an entry that
        // has both gets both components. The values are passed by position, so their order must
        // match the fields of the settings.
        if (const auto& tilt = entry.tiltBySpeed)
            decoration.AddComponent<RotateBySpeed>().SetSettings(
                {tilt->minRotation, tilt->maxRotation, tilt->minSpeed, tilt->maxSpeed, tilt->smooth});
        if (const auto& tilt = entry.tiltByDistance)
            decoration.AddComponent<RotateByPlayerDistance>().SetSettings(
                {tilt->startRotation, tilt->endRotation, tilt->startDistance, tilt->distanceOffset,
                 tilt->stopWhenPassed});
        return &decoration;
    }
    if (type == "hangPoint") {
        // The hanging point turns towards its parent's local position taken in the held piece's
        // space: the parent stands at the held point, the line's own object at the hook.
        GameObject& holder = scene.CreateObject("hangPoint[" + std::to_string(entry.index) + "]");
        holder.GetTransform().SetPosition({entry.attach.x, entry.attach.y, 0.0f});
        GameObject& line = scene.CreateObject("HangLine");
        line.GetTransform().SetParent(&holder.GetTransform(), false);
        // Set after the parenting, so that the line ends at the hook's place in the level and not
        // at the holder's.
        line.GetTransform().SetPosition({entry.pos.x, entry.pos.y, 0.0f});
        line.AddComponent<HangPoint>();
        return &line;
    }
    // An unknown type builds nothing; Build then dresses nothing and keeps a null at that index.
    return nullptr;
}

// Box2D catches a body on the corner of the next box at a seam between two boxes, even when
// their tops are level. Plain ground pieces of one tag that sit side by side with the same top
// and bottom are therefore built as one piece spanning them all.
std::vector<LevelObjectDescription> MergeLevelRuns(const std::vector<LevelObjectDescription>& objects) {
    // The sort below repeats this value as a literal; change both together, or pieces that count
    // as level may not end up next to each other.
    constexpr float kTolerance = 1e-3f;
    std::vector<LevelObjectDescription> result;
    std::vector<const LevelObjectDescription*> plain;
    for (const LevelObjectDescription& entry : objects) {
        // Only unrotated pieces qualify, since the edges below are computed from position and size
        // alone. Everything else is passed on unchanged.
        if (entry.type == "ground" && entry.rotation == 0.0f)
            plain.push_back(&entry);
        else
            result.push_back(entry);
    }
    // Brings pieces that could join next to each other: by tag, then by bottom edge, then from
    // left to right. The single pass below looks only at the following piece and relies on this
    // order.
    std::stable_sort(plain.begin(), plain.end(), [](const auto* a, const auto* b) {
        if (a->tag != b->tag) return a->tag < b->tag;
        float ay = a->pos.y - a->size.y * 0.5f, by = b->pos.y - b->size.y * 0.5f;
        if (std::fabs(ay - by) > 1e-3f) return ay < by;
        return a->pos.x - a->size.x * 0.5f < b->pos.x - b->size.x * 0.5f;
    });
    for (std::size_t i = 0; i < plain.size();) {
        LevelObjectDescription run = *plain[i];
        float left = run.pos.x - run.size.x * 0.5f, right = run.pos.x + run.size.x * 0.5f;
        const float bottom = run.pos.y - run.size.y * 0.5f, top = run.pos.y + run.size.y * 0.5f;
        std::size_t j = i + 1;
        for (; j < plain.size(); ++j) {
            const LevelObjectDescription& next = *plain[j];
            float nextLeft = next.pos.x - next.size.x * 0.5f;
            float nextBottom = next.pos.y - next.size.y * 0.5f, nextTop = next.pos.y + next.size.y * 0.5f;
            // Bottom and top are compared with the first piece of the run, not the previous one,
            // so small steps cannot add up: with bottoms at 0, 0.0008 and 0.0016 the third piece
            // starts a new run. Overlapping pieces join, and so do gaps up to the tolerance.
            if (next.tag != run.tag || std::fabs(nextBottom - bottom) > kTolerance ||
                std::fabs(nextTop - top) > kTolerance || nextLeft > right + kTolerance)
                break;
            // The maximum matters when a short piece lies inside a longer one: taking the last
            // right edge would shrink the run.
            right = std::max(right, next.pos.x + next.size.x * 0.5f);
        }
        // Centre and width are taken from the outer edges. Pieces 4 wide at x = 0 and 2 wide at x
        // = 3 cover -2 to 2 and 2 to 4, giving one piece 6 wide at x = 1. The other fields, the
        // index among them, stay those of the leftmost piece.
        run.pos = {(left + right) * 0.5f, run.pos.y};
        run.size = {right - left, run.size.y};
        result.push_back(run);
        i = j;
    }
    // Grouping the ground changed the order; sorting by index puts the objects back in the order
    // in which the level lists them, which is then the order of creation.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    return result;
}

}  // namespace

void LevelBuilder::Build(const LevelDescription& level, platform::Scene& scene) {
    GameObject& start = scene.CreateObject("PlayerStart");
    start.GetTransform().SetPosition({level.playerStart.x, level.playerStart.y, 0.0f});

    GameObject& finish = PickupSetup::CreateLevelFinish(level.finishPos, level.finishSize);
    // May be null, in which case the level is built complete but undressed; each later use tests
    // it.
    LevelDresser* dresser = LevelDresser::Current();
    if (dresser) dresser->DressFinish(finish, level.finishSize);

    GameObject& environmentObject = scene.CreateObject("EnvironmentManager");
    auto& environment = environmentObject.AddComponent<EnvironmentManager>();
    EnvironmentManager::Settings settings;
    settings.showAllSpeedUpPickups = level.showAllSpeedUpPickups;
    settings.hideAllObjectivePickups = level.hideAllObjectivePickups;
    settings.unlockAllPlatforms = level.unlockAllPlatforms;
    settings.levelFileHash = level.fileHash;
    settings.playerStartColor = level.playerStartColor == "Red" ? QuillibarColor::Red : QuillibarColor::Blue;
    // The position of a name is cast to the enum, so this list must keep the enum's order. An
    // unknown name leaves the default of the settings.
    const char* environments[] = {"Ocean", "Jungle", "Halloween", "Tavrin"};
    for (int i = 0; i < 4; ++i)
        if (level.environment == environments[i])
            settings.environmentType = static_cast<EnvironmentManager::EnvironmentTypeEnum>(i);
    environment.SetSettings(settings);
    environment.SetRunnerOverrides({level.runnerForce, level.runnerStartVelocity});
    environment.SetPlayerStart(&start);
    environment.SetLevelFinish(finish.GetComponent<LevelFinish>());

    // Sized by the original list, because entries keep their original indices through merging. A
    // slot stays null when nothing was built under its index.
    std::vector<GameObject*> built(level.objects.size(), nullptr);
    for (const LevelObjectDescription& entry : MergeLevelRuns(level.objects)) {
        GameObject* object = BuildEntry(scene, entry);
        if (object && dresser) dresser->Dress(*object, entry);
        if (entry.index >= 0 && entry.index < static_cast<int>(built.size())) built[entry.index] = object;
    }
    // Hanging points are tied to what they hold once everything stands.
    for (const LevelObjectDescription& entry : level.objects) {
        if (entry.type != "hangPoint" || !built[entry.index]) continue;
        GameObject* target = entry.target >= 0 && entry.target < static_cast<int>(built.size()) ? built[entry.target]
                                                                                              : nullptr;
        if (!target) continue;
        built[entry.index]->GetComponent<HangPoint>()->SetTargetTransform(target);
        if (dresser) {
            // The attach point is in the target's own space, pushed 0.1 along z. With an unrotated
            // target at (0, 2), attach (0, 1) and the hook at (0, 5), the held point is (0, 3,
            // 0.1) and the line is about 2.0 long.
            const platform::Vector3 held = target->GetTransform().TransformPoint({entry.attach.x, entry.attach.y, 0.1f});
            const platform::Vector3 hook = built[entry.index]->GetTransform().Position();
            built[entry.index]->GetTransform().LookAt(held);
            dresser->DressHangLine(*built[entry.index], (held - hook).Magnitude(), entry.size.x, entry);
        }
    }

    // Last, so that the level's own objects exist when the main game scene comes in.
    scene.CreateObject("MainLoader").AddComponent<MainLoader>();
}

}  // namespace game
