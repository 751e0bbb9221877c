#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;
class ImageEffect;
class ScreenPass;
class Renderer;
struct RenderRegistry;

/// The render step of the frame. For every enabled camera in depth order it asks the back end to
/// draw the enabled renderers on the camera's culling layers whose world bounds meet the camera's
/// view volume (found through a spatial index, so the cost follows what is near the view, and
/// drawn in the order the renderers were enabled); afterwards it sends `OnBecameVisible` /
/// `OnBecameInvisible` to the components of every renderer's object whose visibility changed. Headless runs
/// use the null back end, so visibility works the same without a window. A headless back end
/// (`RenderBackend::IsHeadless`) is asked to draw nothing: its cameras only find what they see (no
/// will-render events, image effects or draws, so no reflections either), the interface's screen pass
/// does not run, and a frame in which no component listens for visibility reports
/// (`Application::VisibilityListenerCount`) skips the cameras too, leaving renderers' `IsVisible` as it
/// was. Allocation-free per frame once its scratch lists have grown to the number of cameras and renderers.
class RenderModule : public ApplicationModule {
public:
    /// Takes ownership of `backend`; null means the null back end.
    explicit RenderModule(std::unique_ptr<RenderBackend> backend = nullptr);

    /// Installs the module on `app` (once; later calls return the installed one, replacing its
    /// back end when one is given).
    static RenderModule& Install(Application& app, std::unique_ptr<RenderBackend> backend = nullptr);
    /// The module of the current application, or null.
    static RenderModule* Current();

    RenderBackend& Backend() { return *_backend; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    /// Frame step 6: draws and reports visibility.
    void Render() override;

    /// Draws one camera now (see `Camera::Render`); ignored while another on-demand render runs.
    /// Not allowed from an image effect.
    void RenderOnDemand(Camera& camera);
    /// Inside the render step or an on-demand render (image effects may blit).
    bool IsRendering() const { return _rendering; }

    /// Hands the materials of every renderer of the loaded scenes, active or not, to the back
    /// end's warm-up (see `RenderBackend::BeginWarmUp`). Runs by itself at the second render
    /// after a scene is loaded (the first one makes the pictures that materials read, such as
    /// reflections), before that render's cameras; not on a headless back end.
    void WarmUp();

    /// The cameras drawn at the last render, in the order drawn (valid until the next render).
    const std::vector<Camera*>& LastCameras() const { return _cameras; }

private:
    void NotifyVisibility(Renderer& renderer, bool visible);
    void DrawScreenPass(Application& app);
    /// Lets the back end prepare the meshes of what is near some camera's view.
    void PrepareNearCameras(RenderRegistry& registry);
    /// Draws `camera` with its target and image effects; `drawList` is the scratch of this
    /// nesting level. What it draws counts as seen in this render when `countsAsSeen`.
    void DrawCamera(Camera& camera, std::vector<Renderer*>& drawList, bool onDemand, bool countsAsSeen);

    std::unique_ptr<RenderBackend> _backend;
    std::vector<Camera*> _cameras;  // scratch: this frame's cameras in depth order
    struct Change {
        Ref<Renderer> renderer;
        uint64_t order;  // the renderer's enable order
        bool visible;
    };
    std::vector<Change> _changed;              // scratch: renderers whose visibility changed
    std::vector<Ref<Renderer>> _invisible;     // scratch: renderers disabled while visible
    std::vector<Renderer*> _drawList;          // scratch: what the camera being drawn sees
    std::vector<Renderer*> _onDemandDrawList;  // scratch: the same for an on-demand camera
    std::vector<Renderer*> _nearList;          // scratch: what is near the camera being prepared for
    uint64_t _renders = 0;                     // renders that drew cameras so far
    std::vector<ImageEffect*> _effects;        // scratch: the image effects of the camera being drawn
    bool _rendering = false;
    bool _renderingOnDemand = false;
    int _newestScene = -1;     // handle of the newest loaded scene at the last render
    int _rendersToWarmUp = 0;  // renders left until the warm-up, 0 when none is due
    ScreenPass* _screenPass = nullptr;
    std::size_t _modulesSeen = 0;
};

}  // namespace platform
