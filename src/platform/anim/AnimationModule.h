#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;

/// Advances the enabled animators of an application once per frame, after every per-frame step
/// and the frame's routines and before the after-frame steps, so that parameters set in a
/// per-frame step show in the same frame and clip events fire at one defined point. Animators
/// register themselves while enabled, so a disabled one costs nothing per frame; the module is
/// installed by the first of them.
class AnimationModule : public ApplicationModule {
public:
    /// The application's module, installed on first use.
    static AnimationModule& Of(Application& app);

    /// An animator woke or is gone: the module keeps room to register every live one without
    /// allocating.
    void AddLive();
    void RemoveLive();
    /// Adds an enabled animator, kept in creation order (registering twice is ignored). One
    /// added while the module advances (by a clip event) is advanced in that pass when it comes
    /// after the one advancing.
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    void AfterUpdate() override;

private:
    struct Entry {
        // Weak, so an animator destroyed without unregistering (the application's teardown)
        // reads as none.
        Ref<Animator> animator;
        uint64_t order = 0;  // the animator's creation index
    };
    std::vector<Entry> _animators;
    std::size_t _live = 0;
    bool _advancing = false;
    bool _changed = false;  // an animator was added during the current advance
};

}  // namespace platform
