#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

namespace platform {

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) {
    SetBackend(std::move(backend));
    // Room for the renderers that may leave view in one frame, so that reporting them allocates nothing.
    constexpr std::size_t kLeavingPerFrame = 256;
    _invisible.reserve(kLeavingPerFrame);
    if (Application* app = Application::CurrentOrNull())
        RenderRegistry::Of(*app).pendingInvisible.reserve(kLeavingPerFrame);
}

RenderModule& RenderModule::Install(Application& app, std::unique_ptr<RenderBackend> backend) {
    if (RenderModule* installed = app.Module<RenderModule>()) {
        if (backend) installed->SetBackend(std::move(backend));
        return *installed;
    }
    return app.InstallModule<RenderModule>(std::move(backend));
}

RenderModule* RenderModule::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<RenderModule>() : nullptr;
}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderModule::NotifyVisibility(Renderer& renderer, bool visible) {
    GameObject& object = renderer.GetGameObject();
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (c.IsDestroyRequested()) continue;
        if (visible)
            c.OnBecameVisible();
        else
            c.OnBecameInvisible();
    }
}

void RenderModule::Render() {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    RenderRegistry& registry = RenderRegistry::Of(*app);

    // Renderers disabled while visible since the last render. Callbacks may disable more; those
    // wait for the next render.
    _invisible.swap(registry.pendingInvisible);
    for (const Ref<Renderer>& ref : _invisible)
        if (Renderer* r = ref.Get(); r && !r->IsDestroyRequested()) NotifyVisibility(*r, false);
    _invisible.clear();

    _cameras.assign(registry.cameras.begin(), registry.cameras.end());
    std::sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        return a->CreationIndex() < b->CreationIndex();
    });

    _backend->BeginFrame(Screen::Width(), Screen::Height());
    for (Renderer* r : registry.renderers) {
        r->_seen = false;
        r->_drawable = r->HasGeometry();
        if (r->_drawable) {
            r->_frameBounds = r->WorldBounds();
            r->Prepare(*_backend);
        }
    }
    for (Camera* camera : _cameras) {
        const Rect pixels = camera->PixelRect();
        if (pixels.width <= 0.0f || pixels.height <= 0.0f) continue;
        const Matrix4x4 viewProjection = camera->ViewProjectionMatrix();
        const Frustum frustum = Frustum::FromMatrix(viewProjection);
        const int mask = camera->CullingMask();
        _backend->BeginCamera(*camera, viewProjection);
        for (Renderer* r : registry.renderers) {
            if (!r->_drawable) continue;
            const int layer = r->GetGameObject().Layer();
            if ((mask & (1 << layer)) == 0) continue;
            if (!frustum.Intersects(r->_frameBounds)) continue;
            r->_seen = true;
            r->Draw(*_backend, *camera);
        }
        _backend->EndCamera(*camera);
    }
    _backend->EndFrame();

    // All flags change first, then the callbacks run, so that a callback that disables another
    // renderer finds its new visibility already in place (and its invisibility is then reported
    // at the next render, after this one's report).
    _changed.clear();
    for (Renderer* r : registry.renderers)
        if (r->_seen != r->_isVisible) {
            r->_isVisible = r->_seen;
            _changed.push_back({Ref<Renderer>(r), r->_seen});
        }
    for (const Change& change : _changed)
        if (Renderer* r = change.renderer.Get(); r && !r->IsDestroyRequested())
            NotifyVisibility(*r, change.visible);
    _changed.clear();
}

}  // namespace platform
