#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsHandle.h"

class b2Joint;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

/// A spring between the body on this object and a connected body, or a fixed point of the world
/// when there is none (a Box2D distance joint with stiffness and damping from the frequency and
/// damping ratio). The joint exists while the component is enabled and both bodies exist.
/// Anchors are in metres: `Anchor` in this body's space, `ConnectedAnchor` in the connected
/// body's space (a world point without one).
class SpringJoint2D : public Component {
public:
    SpringJoint2D() = default;
    ~SpringJoint2D() override;

    /// Null connects the spring to the world. The body is referred to weakly.
    void SetConnectedBody(Rigidbody2D* body);
    Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
    Vector2 Anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    /// Setting it turns off `AutoConfigureConnectedAnchor`.
    Vector2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    /// Rest length in metres. Setting it turns off `AutoConfigureDistance`.
    float Distance() const { return _distance; }
    void SetDistance(float distance);
    /// 0 (oscillates) to 1 (critically damped); 0 by default.
    float DampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);
    /// Oscillations per second; 0 makes the joint rigid. 1 by default.
    float Frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    /// When on (the default), the rest length is the anchors' distance when the joint is made.
    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    /// When on (the default), the connected anchor is put where this body's anchor is when the
    /// joint is made.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Whether the two connected bodies collide with each other; off by default.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- Used by the physics world -------------------------------------------------------------
    b2Joint* Box2DJoint() const { return _joint; }
    bool UsesBody(const Rigidbody2D& body) const;
    /// Creates the joint if it is missing and can be made.
    void Refresh();
    void DestroyJoint();
    /// Re-tunes stiffness and damping (after a mass change).
    void UpdateSpring();
    /// Box2D destroyed the joint with one of its bodies.
    void ForgetJoint() { _joint = nullptr; }
    void WorldDestroyed();
    int& WorldIndex() { return _worldIndex; }

private:
    void Recreate();

    PhysicsWorld* _world = nullptr;
    PhysicsHandle _handle;
    b2Joint* _joint = nullptr;
    int _worldIndex = -1;

    Ref<Rigidbody2D> _connectedBody;
    Vector2 _anchor;
    Vector2 _connectedAnchor;
    float _distance = 1.0f;
    float _dampingRatio = 0.0f;
    float _frequency = 1.0f;
    bool _autoConfigureDistance = true;
    bool _autoConfigureConnectedAnchor = true;
    bool _enableCollision = false;
};

}  // namespace platform
