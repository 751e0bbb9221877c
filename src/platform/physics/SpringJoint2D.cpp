/*
 * Ties the body on this object to another body, or to the world's ground body, with a Box2D
 * distance joint that is either springy or of fixed length. The joint exists only while the
 * component is active and the bodies it needs exist, so Refresh may leave without making one and
 * can be called again. Settings that Box2D fixes at creation go through Recreate, while length,
 * frequency and damping are changed in place by UpdateSpring. The component has to drop its joint
 * before either body is destroyed.
 */
#include "platform/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

SpringJoint2D::~SpringJoint2D() {
    // Null once WorldDestroyed has run, so a joint that outlives the world does not call into it.
    if (_world) {
        DestroyJoint();
        _world->RemoveJoint(*this);
        if (_handle.IsValid()) _world->ReleaseJointHandle(_handle);
    }
}

void SpringJoint2D::OnEnable() {
    _world = &PhysicsWorld::Install(Application::Current());
    // Disabling keeps the handle; only OnDestroy, the destructor or the end of the world gives it
    // up.
    if (!_handle.IsValid()) _handle = _world->AcquireJointHandle(*this);
    _world->AddJoint(*this);
    Refresh();
}

void SpringJoint2D::OnDisable() {
    if (!_world) return;
    DestroyJoint();
    _world->RemoveJoint(*this);
}

void SpringJoint2D::OnDestroy() {
    if (!_world) return;
    DestroyJoint();
    _world->RemoveJoint(*this);
    if (_handle.IsValid()) _world->ReleaseJointHandle(_handle);
    _handle = {};
}

void SpringJoint2D::WorldDestroyed() {
    _world = nullptr;
    _joint = nullptr;
    _handle = {};
    _worldIndex = -1;
}

bool SpringJoint2D::UsesBody(const Rigidbody2D& body) const {
    return GetGameObject().GetComponent<Rigidbody2D>() == &body || _connectedBody.Get() == &body;
}

void SpringJoint2D::Refresh() {
    // An existing joint is left as it is, so repeated calls are harmless, but changed settings
    // need Recreate to have an effect.
    if (_joint || !_world || !IsActiveAndEnabled() || IsDestroyRequested()) return;
    Rigidbody2D* own = GetGameObject().GetComponent<Rigidbody2D>();
    if (!own || !own->HasBody()) return;  // made when the body is
    Rigidbody2D* connected = _connectedBody.Get();
    if (connected && !connected->HasBody()) return;
    b2Body* a = own->Box2DBody();
    b2Body* b = connected ? connected->Box2DBody() : &_world->GroundBody();
    // Happens when the connected body is this object's own; Box2D does not allow a joint between a
    // body and itself.
    if (a == b) {
        Log::Error("SpringJoint2D on '" + GetGameObject().Name() + "' cannot connect a body to itself");
        return;
    }
    // Settle moves made by other code, so that the anchors are placed on the current poses.
    own->Position();
    if (connected) connected->Position();
    b2Vec2 worldA = a->GetWorldPoint(ToB2(_anchor));
    // The order matters: the first anchor places the second, and the distance is measured between
    // both. With both automatic settings on, the anchors coincide and the distance comes out at
    // about 0.
    if (_autoConfigureConnectedAnchor) _connectedAnchor = FromB2(b->GetLocalPoint(worldA));
    b2Vec2 worldB = b->GetWorldPoint(ToB2(_connectedAnchor));
    if (_autoConfigureDistance) _distance = b2Distance(worldA, worldB);

    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(_anchor);
    def.localAnchorB = ToB2(_connectedAnchor);
    def.length = _distance;
    def.collideConnected = _enableCollision;
    def.userData.pointer = static_cast<uintptr_t>(_handle.Packed());
    // Above 0 the length may range freely and the spring pulls it back towards _distance. At 0
    // equal limits make a rigid rod.
    if (_frequency > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        // Turns a frequency into a stiffness for the masses at this moment. Two bodies of 2
        // kilograms act as 1, so 1 hertz gives (2 * pi)^2, about 39.5 newtons per metre. A later
        // change of mass needs UpdateSpring to keep the frequency.
        b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, a, b);
    } else {
        def.minLength = def.maxLength = _distance;
    }
    _joint = _world->Box2DWorld().CreateJoint(&def);
}

// Box2D frees a body's joints together with the body, so this must run first; afterwards _joint
// would point to freed memory.
void SpringJoint2D::DestroyJoint() {
    if (!_joint || !_world) return;
    _world->Box2DWorld().DestroyJoint(_joint);
    _joint = nullptr;
}

void SpringJoint2D::Recreate() {
    DestroyJoint();
    Refresh();
}

void SpringJoint2D::UpdateSpring() {
    if (!_joint) return;
    auto* joint = static_cast<b2DistanceJoint*>(_joint);
    joint->SetLength(_distance);
    if (_frequency > 0.0f) {
        float stiffness = 0.0f, damping = 0.0f;
        b2LinearStiffness(stiffness, damping, _frequency, _dampingRatio, joint->GetBodyA(),
                          joint->GetBodyB());
        joint->SetMinLength(0.0f);
        joint->SetMaxLength(FLT_MAX);
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
    } else {
        joint->SetStiffness(0.0f);
        joint->SetDamping(0.0f);
        joint->SetMinLength(_distance);
        joint->SetMaxLength(_distance);
    }
    // Sleeping bodies are not solved, so without waking both the new spring would show no effect
    // yet.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    // Runs even without a joint, because the new choice may make one possible where the former
    // body did not exist yet.
    Recreate();
}

void SpringJoint2D::SetAnchor(Vector2 anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
    _anchor = anchor;
    // A distance joint's anchors are fixed when it is made. Without a joint the value just waits
    // for Refresh.
    if (_joint) Recreate();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
    _connectedAnchor = anchor;
    // Otherwise the next Refresh would compute the anchor anew and overwrite this one.
    _autoConfigureConnectedAnchor = false;
    if (_joint) Recreate();
}

void SpringJoint2D::SetDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        Log::Error("SpringJoint2D on '" + GetGameObject().Name() + "' refused a negative distance");
        return;
    }
    _distance = distance;
    // Turned off for the same reason: Refresh would replace the given distance with the measured
    // one.
    _autoConfigureDistance = false;
    UpdateSpring();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    if (!std::isfinite(ratio)) return;
    // A ratio of 1.5 becomes 1 and a negative one 0, without an error.
    _dampingRatio = Mathf::Clamp01(ratio);
    UpdateSpring();
}

void SpringJoint2D::SetFrequency(float hertz) {
    if (!std::isfinite(hertz) || hertz < 0.0f) {
        Log::Error("SpringJoint2D on '" + GetGameObject().Name() + "' refused a negative frequency");
        return;
    }
    _frequency = hertz;
    UpdateSpring();
}

// Leaves an existing joint alone; the flag is read when the next one is made.
void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) { _autoConfigureDistance = autoConfigure; }

void SpringJoint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    _autoConfigureConnectedAnchor = autoConfigure;
}

void SpringJoint2D::SetEnableCollision(bool enable) {
    if (_enableCollision == enable) return;
    _enableCollision = enable;
    // Box2D takes this flag only from the joint's definition.
    if (_joint) Recreate();
}

}  // namespace platform
