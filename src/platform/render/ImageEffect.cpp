/*
 * Keeps the registry's list of enabled image effects, adding each one once on enabling and
 * removing it on disabling.
 */
#include "platform/render/ImageEffect.h"

#include <algorithm>

#include "platform/render/RenderRegistry.h"

namespace platform {

void ImageEffect::OnEnable() {
    auto& list = RenderRegistry::Current().imageEffects;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ImageEffect::OnDisable() { std::erase(RenderRegistry::Current().imageEffects, this); }

}  // namespace platform
