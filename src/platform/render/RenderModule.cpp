#include "platform/render/RenderModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenPass.h"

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
    _backend =
        backend ? std::move(backend) : std::make_unique<NullRenderBackend>(/*skipsUnwatchedFrames=*/true);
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

void RenderModule::DrawCamera(Camera& camera, std::vector<Renderer*>& drawList, bool onDemand) {
    const Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    RenderRegistry& registry = RenderRegistry::Current();
    const Matrix4x4 viewProjection = camera.ViewProjectionMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const int mask = camera.CullingMask();
    drawList.clear();
    for (Renderer* r : registry.renderers) {
        if (!r->_drawable) continue;
        const int layer = r->GetGameObject().Layer();
        if ((mask & (1 << layer)) == 0) continue;
        if (!frustum.Intersects(r->_frameBounds)) continue;
        if (drawList.size() == drawList.capacity()) drawList.reserve(drawList.size() * 2 + 64);
        drawList.push_back(r);
    }
    // What must be ready before this camera draws (reflections) renders first, never from
    // inside an on-demand render.
    if (!onDemand)
        for (std::size_t i = 0; i < drawList.size(); ++i)
            if (drawList[i]->WillRenderObjectEvent.ListenerCount() > 0)
                drawList[i]->WillRenderObjectEvent.Invoke(camera);

    _effects.clear();
    GameObject& object = camera.GetGameObject();
    for (const auto& component : object.Components())
        if (auto* effect = dynamic_cast<ImageEffect*>(component.get());
            effect && effect->IsActiveAndEnabled() && !effect->IsDestroyRequested())
            _effects.push_back(effect);
    for (ImageEffect* effect : _effects) effect->OnPreRender(camera);

    RenderTexture* target = camera.TargetTexture().get();
    RenderTexture* source = nullptr;
    if (!_effects.empty()) {
        source = RenderTexture::GetTemporary(static_cast<int>(std::lround(pixels.width)),
                                             static_cast<int>(std::lround(pixels.height)), 24);
        _backend->SetRenderTarget(source);
    } else {
        _backend->SetRenderTarget(target);
    }
    _backend->BeginCamera(camera, viewProjection);
    for (Renderer* r : drawList) {
        r->_seen = true;
        r->Draw(*_backend, camera);
    }
    bool anyOpaqueOnly = false;
    for (ImageEffect* effect : _effects) anyOpaqueOnly = anyOpaqueOnly || effect->OpaqueOnly();
    // What the transparent draws go over: the solid picture, or the result of the effects on it.
    RenderTexture* picture = source;
    if (source && anyOpaqueOnly) {
        // Effects on the solid surfaces before the transparent draws, which then go on over their
        // result with the solid surfaces' depth (no copy back into the picture).
        _backend->BeginImageEffects(camera, *source);
        RenderTexture* current = source;
        for (ImageEffect* effect : _effects) {
            if (!effect->OpaqueOnly()) continue;
            RenderTexture* destination = RenderTexture::GetTemporary(source->Width(), source->Height(), 0);
            effect->OnRenderImage(*current, destination);
            if (current != source) RenderTexture::ReleaseTemporary(current);
            current = destination;
        }
        _backend->EndImageEffects(camera);
        _backend->ResumeCamera(camera, *current);
        picture = current;
    }
    _backend->EndCamera(camera);

    if (source) {
        _backend->BeginImageEffects(camera, *picture);
        ImageEffect* last = nullptr;
        for (ImageEffect* effect : _effects)
            if (!effect->OpaqueOnly()) last = effect;
        RenderTexture* current = picture;
        for (ImageEffect* effect : _effects) {
            if (effect->OpaqueOnly()) continue;
            RenderTexture* destination =
                effect == last ? target : RenderTexture::GetTemporary(current->Width(), current->Height(), 0);
            effect->OnRenderImage(*current, destination);
            if (current != picture) RenderTexture::ReleaseTemporary(current);
            current = destination;
        }
        if (!last) _backend->Blit(picture, target, nullptr, 0);
        _backend->EndImageEffects(camera);
        if (picture != source) RenderTexture::ReleaseTemporary(picture);
        RenderTexture::ReleaseTemporary(source);
    }
    _backend->SetRenderTarget(nullptr);
}

void RenderModule::RenderOnDemand(Camera& camera) {
    if (_renderingOnDemand) return;
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    _renderingOnDemand = true;
    const bool wasRendering = _rendering;
    _rendering = true;
    if (!wasRendering)
        for (Renderer* r : RenderRegistry::Of(*app).renderers) {
            r->_drawable = r->HasGeometry();
            if (r->_drawable) r->_frameBounds = r->WorldBounds();
        }
    // The camera around this one (if any) collects its image effects only after its renderers'
    // will-render events, so the shared effect scratch is free here.
    DrawCamera(camera, _onDemandDrawList, true);
    _rendering = wasRendering;
    _renderingOnDemand = false;
}

void RenderModule::DrawScreenPass(Application& app) {
    // Looked up again only when the application's modules changed.
    if (app.ModuleCount() != _modulesSeen) {
        _modulesSeen = app.ModuleCount();
        _screenPass = app.Module<ScreenPass>();
    }
    if (_screenPass) _screenPass->DrawScreen(*_backend);
}

void RenderModule::Render() {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    RenderRegistry& registry = RenderRegistry::Of(*app);

    // Headless, the cameras' pass only finds what is visible, of no use while nobody listens.
    const bool drawCameras = !_backend->IsHeadless() || app->VisibilityListenerCount() > 0;
    if (!drawCameras) registry.pendingInvisible.clear();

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
    if (!drawCameras) {
        DrawScreenPass(*app);
        _backend->EndFrame();
        return;
    }
    for (Renderer* r : registry.renderers) {
        r->_seen = false;
        r->_drawable = r->HasGeometry();
        if (r->_drawable) {
            r->_frameBounds = r->WorldBounds();
            r->Prepare(*_backend);
        }
    }
    _rendering = true;
    for (Camera* camera : _cameras) DrawCamera(*camera, _drawList, false);
    _rendering = false;
    DrawScreenPass(*app);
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
