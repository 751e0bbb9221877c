#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

/// Puts a rigid body to sleep when its object stops being seen (a contact or a force wakes it).
class SleepRigidbody2DWhenInvisible : public platform::Component {
public:
    void SetRigidbody2D(platform::Rigidbody2D* body) { _rigidbody2D = body; }

    void OnBecameInvisible() override {
        if (platform::Rigidbody2D* body = _rigidbody2D.Get()) body->Sleep();
    }

private:
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
};

}  // namespace game
