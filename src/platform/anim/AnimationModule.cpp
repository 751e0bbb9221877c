/*
 * Steps the registered animators in order of creation index, once per AfterUpdate. While a pass
 * runs, Unregister only blanks entries and Register raises a flag, so the pass can find its place
 * again; empty entries are erased outside it.
 */
#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimationModule& AnimationModule::Of(Application& app) {
    if (auto* module = app.Module<AnimationModule>()) return *module;
    return app.InstallModule<AnimationModule>();
}

void AnimationModule::AddLive() {
    // Reserves twice the live count when room runs out: a fifth animator on a capacity of four
    // reserves ten.
    if (++_live > _animators.capacity()) _animators.reserve(_live * 2);
}

void AnimationModule::RemoveLive() {
    if (_live > 0) --_live;
}

void AnimationModule::Register(Animator& animator) {
    if (!_advancing) std::erase_if(_animators, [](const Entry& e) { return !e.animator; });
    const uint64_t order = animator.CreationIndex();
    auto at = std::lower_bound(_animators.begin(), _animators.end(), order,
                               [](const Entry& e, uint64_t i) { return e.order < i; });
    // A blanked entry of the same animator does not match here, so one disabled and enabled again
    // within a pass gets a new entry.
    for (auto it = at; it != _animators.end() && it->order == order; ++it)
        if (it->animator.Get() == &animator) return;
    _animators.insert(at, Entry{Ref<Animator>(animator), order});
    if (_advancing) _changed = true;
}

void AnimationModule::Unregister(Animator& animator) {
    if (_advancing) {  // keep the places of the others while they are being advanced
        for (Entry& e : _animators)
            if (e.animator.Get() == &animator) e.animator.Reset();
        return;
    }
    std::erase_if(_animators, [&](const Entry& e) { return !e.animator || e.animator.Get() == &animator; });
}

void AnimationModule::AfterUpdate() {
    // A clip event may enable, disable or destroy animators: the pass goes on with the first one
    // created after the animator it advanced.
    _advancing = true;
    std::size_t i = 0;
    while (i < _animators.size()) {
        const uint64_t order = _animators[i].order;
        Animator* animator = _animators[i].animator.Get();
        if (animator && animator->HasStarted() && animator->IsActiveAndEnabled() &&
            !animator->IsDestroyRequested())
            animator->AdvanceFrame();
        if (!_changed) {
            ++i;
            continue;
        }
        _changed = false;
        // An insertion may have shifted the indices, so the place is found by order. With 3 and 7
        // listed and 7 advancing, adding 5 and 9 gives 3, 5, 7, 9; the pass resumes at 9, and 5
        // waits for the next frame.
        i = static_cast<std::size_t>(
            std::upper_bound(_animators.begin(), _animators.end(), order,
                             [](uint64_t o, const Entry& e) { return o < e.order; }) -
            _animators.begin());
    }
    _advancing = false;
    std::erase_if(_animators, [](const Entry& e) { return !e.animator; });
}

}  // namespace platform
