#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimationModule& AnimationModule::Of(Application& app) {
    if (auto* module = app.Module<AnimationModule>()) return *module;
    return app.InstallModule<AnimationModule>();
}

void AnimationModule::Register(Animator& animator) {
    if (_advancing) {  // woken by a clip event: placed once the pass is over
        _woken.push_back(Ref<Animator>(animator));
        return;
    }
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    const auto index = animator.CreationIndex();
    auto at = std::lower_bound(_animators.begin(), _animators.end(), index,
                               [](const Ref<Animator>& a, uint64_t i) { return a->CreationIndex() < i; });
    if (at != _animators.end() && at->Get() == &animator) return;
    _animators.insert(at, Ref<Animator>(animator));
}

void AnimationModule::Unregister(Animator& animator) {
    if (_advancing) {  // keep the places of the others while they are being advanced
        for (auto* list : {&_animators, &_woken})
            for (Ref<Animator>& a : *list)
                if (a.Get() == &animator) a.Reset();
        return;
    }
    std::erase_if(_animators, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimationModule::AfterUpdate() {
    // A clip event may wake animators (they have not started, so they wait for the next frame)
    // or destroy some: the list keeps its places until the pass ends.
    _advancing = true;
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->HasStarted() && animator->IsActiveAndEnabled() &&
            !animator->IsDestroyRequested())
            animator->AdvanceFrame();
    }
    _advancing = false;
    std::vector<Ref<Animator>> woken;
    woken.swap(_woken);
    for (const Ref<Animator>& a : woken)
        if (Animator* animator = a.Get()) Register(*animator);
}

}  // namespace platform
