#pragma once

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/VisibilityIndex.h"

namespace platform {

class Camera;
class ImageEffect;
class Renderer;

// The enabled cameras and renderers of one application, kept in the order they were enabled.
// Private to the render module: components add themselves when enabled and leave when disabled.
struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<ImageEffect*> imageEffects;
    // Renderers disabled while visible; they are told they became invisible at the next render,
    // not from inside the disable, so that no visibility callback runs while an object is
    // being deactivated.
    std::vector<Ref<Renderer>> pendingInvisible;
    // Where the renderers' bounds are kept for the cameras' searches.
    VisibilityIndex index;
    // The renderers visible since the last render (those whose `IsVisible` is true), and those a
    // camera has seen so far in the render under way.
    std::vector<Renderer*> visible;
    std::vector<Renderer*> seen;
    uint64_t enables = 0;
    // Shader values every material sees unless it sets its own.
    Material globals{"Globals", "Globals"};

    static RenderRegistry& Of(Application& app) { return app.Statics<RenderRegistry>(); }
    static RenderRegistry& Current() { return Of(Application::Current()); }
};

}  // namespace platform
