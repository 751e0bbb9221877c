#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimationModule& AnimationModule::Of(Application& app) {
    if (auto* module = app.Module<AnimationModule>()) return *module;
    return app.InstallModule<AnimationModule>();
}

void AnimationModule::Register(Animator& animator) {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    const auto index = animator.CreationIndex();
    auto at = std::lower_bound(_animators.begin(), _animators.end(), index,
                               [](const Ref<Animator>& a, uint64_t i) { return a->CreationIndex() < i; });
    if (at != _animators.end() && at->Get() == &animator) return;
    _animators.insert(at, Ref<Animator>(animator));
}

void AnimationModule::Unregister(Animator& animator) {
    std::erase_if(_animators, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimationModule::AfterUpdate() {
    // Animators woken by a clip event wait for the next frame (they have not started yet), and
    // one that unregisters meanwhile shifts the rest: both are read by index, not iterator.
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->HasStarted() && animator->IsActiveAndEnabled() &&
            !animator->IsDestroyRequested())
            animator->AdvanceFrame();
    }
}

}  // namespace platform
