#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class EnableOnVisible;
class SpringVisual;

/// Makes the drawn coil of a spring when it wakes: the template builds a coil object (with its
/// `SpringVisual`), which is placed under this object's parent with this object's local
/// position, rotation and scale, and set up with the target platform and the visibility source.
class InstantiateSpringVisual : public platform::Component {
public:
    /// Builds one coil object under the given parent and returns its `SpringVisual`.
    using Template = std::function<SpringVisual&(platform::GameObject* parent)>;

    void SetSpringVisualTemplate(Template springVisualTemplate) { _springVisualTemplate = std::move(springVisualTemplate); }
    void SetTargetTransform(platform::GameObject* target) { _target = target; }
    void SetEnableOnVisible(EnableOnVisible* visibility) { _enableOnVisible = visibility; }
    SpringVisual* Instance() const { return _instance.Get(); }

    void Awake() override;

private:
    Template _springVisualTemplate;
    platform::Ref<platform::GameObject> _target;
    platform::Ref<EnableOnVisible> _enableOnVisible;
    platform::Ref<SpringVisual> _instance;
};

}  // namespace game
