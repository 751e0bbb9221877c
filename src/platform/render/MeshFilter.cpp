/*
 * A waking filter passes itself to its object's MeshRenderer, which covers renderers that woke
 * first.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshFilter::Awake() {
    if (MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>()) renderer->UseFilter(*this);
}

}  // namespace platform
