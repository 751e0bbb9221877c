/*
 * Hands a blit to the current render module's backend, and silently drops it when no module exists
 * or is rendering.
 */
#include "platform/render/Graphics.h"

#include "platform/render/RenderModule.h"

namespace platform::Graphics {

void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
    RenderModule* module = RenderModule::Current();
    if (!module || !module->IsRendering()) return;
    module->Backend().Blit(source, destination, material, pass);
}

}  // namespace platform::Graphics
