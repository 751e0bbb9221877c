#pragma once

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;

/// Advances the animators of an application once per frame, after every per-frame step and the
/// frame's routines and before the after-frame steps, so that parameters set in a per-frame step
/// show in the same frame and clip events fire at one defined point. Animators register
/// themselves when they wake; the module is installed by the first of them.
class AnimationModule : public ApplicationModule {
public:
    /// The application's module, installed on first use.
    static AnimationModule& Of(Application& app);

    /// Adds an animator, kept in creation order (registering twice is ignored).
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    void AfterUpdate() override;

private:
    // Weak, so an animator destroyed without unregistering (the application's teardown) reads as none.
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _woken;  // registered while advancing
    bool _advancing = false;
};

}  // namespace platform
