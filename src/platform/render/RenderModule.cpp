#include "platform/render/RenderModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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

void RenderModule::DrawCamera(Camera& camera, std::vector<Renderer*>& drawList, bool onDemand,
                              bool countsAsSeen) {
    const Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    RenderRegistry& registry = RenderRegistry::Current();
    const Matrix4x4 viewProjection = camera.ViewProjectionMatrix();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const int mask = camera.CullingMask();
    drawList.clear();
    registry.index.Gather(frustum, drawList);
    std::size_t kept = 0;
    for (Renderer* r : drawList) {
        const int layer = r->GetGameObject().Layer();
        if ((mask & (1 << layer)) == 0) continue;
        if (!frustum.Intersects(r->_frameBounds)) continue;
        drawList[kept++] = r;
    }
    drawList.resize(kept);
    // Drawn, and told of what they are about to be seen by, in the order they were enabled.
    std::sort(drawList.begin(), drawList.end(),
              [](const Renderer* a, const Renderer* b) { return a->_enableOrder < b->_enableOrder; });
    // Headless, nothing is shown: the pass only finds what the camera sees.
    if (_backend->IsHeadless()) {
        if (countsAsSeen)
            for (Renderer* r : drawList)
                if (r->_seenInRender != _renders) {
                    r->_seenInRender = _renders;
                    registry.seen.push_back(r);
                }
        return;
    }
    // What must be ready before this camera draws (reflections) renders first, never from
    // inside an on-demand render.
    if (!onDemand)
        for (std::size_t i = 0; i < drawList.size(); ++i)
            if (drawList[i]->WillRenderObjectEvent.ListenerCount() > 0)
                drawList[i]->WillRenderObjectEvent.Invoke(camera);

    _effects.clear();
    GameObject& object = camera.GetGameObject();
    // The camera's own effects, in the order of its object's components.
    if (!registry.imageEffects.empty())
        for (const auto& component : object.Components())
            for (ImageEffect* effect : registry.imageEffects)
                if (effect == component.get()) {
                    if (effect->IsActiveAndEnabled() && !effect->IsDestroyRequested())
                        _effects.push_back(effect);
                    break;
                }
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
        if (countsAsSeen && r->_seenInRender != _renders) {
            r->_seenInRender = _renders;
            registry.seen.push_back(r);
        }
        r->Draw(*_backend, camera);
    }
    bool anyOpaqueOnly = false, anyAfter = false;
    for (ImageEffect* effect : _effects) (effect->OpaqueOnly() ? anyOpaqueOnly : anyAfter) = true;
    // With no effect after the transparent draws, the last one on the solid surfaces draws
    // straight into the camera's target with their depth, and the transparent draws go on there:
    // no copy at the end.
    const bool straightToTarget = anyOpaqueOnly && !anyAfter && (!target || target->DepthBits() > 0);
    // What the transparent draws go over: the solid picture, or the result of the effects on it.
    RenderTexture* picture = source;
    if (source && anyOpaqueOnly) {
        // Effects on the solid surfaces before the transparent draws, which then go on over their
        // result with the solid surfaces' depth (no copy back into the picture).
        _backend->BeginImageEffects(camera, *source, straightToTarget);
        ImageEffect* lastOpaqueOnly = nullptr;
        for (ImageEffect* effect : _effects)
            if (effect->OpaqueOnly()) lastOpaqueOnly = effect;
        RenderTexture* current = source;
        for (ImageEffect* effect : _effects) {
            if (!effect->OpaqueOnly()) continue;
            RenderTexture* destination =
                straightToTarget && effect == lastOpaqueOnly
                    ? target
                    : RenderTexture::GetTemporary(source->Width(), source->Height(), 0);
            effect->OnRenderImage(*current, destination);
            if (current != source) RenderTexture::ReleaseTemporary(current);
            current = destination;
        }
        _backend->EndImageEffects(camera);
        _backend->ResumeCamera(camera, current);
        picture = current;
    }
    _backend->EndCamera(camera);

    if (source) {
        if (!straightToTarget) {
            _backend->BeginImageEffects(camera, *picture);
            ImageEffect* last = nullptr;
            for (ImageEffect* effect : _effects)
                if (!effect->OpaqueOnly()) last = effect;
            RenderTexture* current = picture;
            for (ImageEffect* effect : _effects) {
                if (effect->OpaqueOnly()) continue;
                RenderTexture* destination =
                    effect == last ? target
                                   : RenderTexture::GetTemporary(current->Width(), current->Height(), 0);
                effect->OnRenderImage(*current, destination);
                if (current != picture) RenderTexture::ReleaseTemporary(current);
                current = destination;
            }
            if (!last) _backend->Blit(picture, target, nullptr, 0);
            _backend->EndImageEffects(camera);
        }
        if (picture != source && picture != target) RenderTexture::ReleaseTemporary(picture);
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
    if (!wasRendering) {
        RenderRegistry& registry = RenderRegistry::Of(*app);
        registry.index.Refresh(registry.renderers);
    }
    // The camera around this one (if any) collects its image effects only after its renderers'
    // will-render events, so the shared effect scratch is free here. What it sees inside the
    // render step counts as seen in that render.
    DrawCamera(camera, _onDemandDrawList, true, wasRendering);
    _rendering = wasRendering;
    _renderingOnDemand = false;
}

void RenderModule::PrepareNearCameras(RenderRegistry& registry) {
    // What lies within a view's own size of any camera's view, so that what comes into view
    // has its mesh ready; what is further away may be let go by the back end.
    for (Camera* camera : _cameras) {
        _nearList.clear();
        registry.index.Gather(Frustum::FromMatrix(camera->ViewProjectionMatrix()), _nearList, 1.0f);
        for (Renderer* r : _nearList)
            if (r->_preparedInRender != _renders) {
                r->_preparedInRender = _renders;
                r->Prepare(*_backend);
            }
    }
}

void RenderModule::DrawScreenPass(Application& app) {
    // Looked up again only when the application's modules changed.
    if (app.ModuleCount() != _modulesSeen) {
        _modulesSeen = app.ModuleCount();
        _screenPass = app.Module<ScreenPass>();
    }
    if (_screenPass) _screenPass->DrawScreen(*_backend);
}

void RenderModule::WarmUp() {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    _backend->BeginWarmUp();
    auto warm = [&](const Scene& scene) {
        for (const auto& object : scene.Objects())
            for (const auto& component : object->Components())
                if (const auto* renderer = dynamic_cast<const Renderer*>(component.get()))
                    renderer->WarmUp(*_backend);
    };
    for (const auto& scene : app->LoadedScenes()) warm(*scene);
    warm(app->PersistentScene());
    _backend->EndWarmUp();
}

void RenderModule::Render() {
    Application* app = Application::CurrentOrNull();
    if (!app) return;
    RenderRegistry& registry = RenderRegistry::Of(*app);

    if (!_backend->IsHeadless()) {
        const auto& scenes = app->LoadedScenes();
        const int newest = scenes.empty() ? -1 : scenes.back()->Handle();
        if (newest != _newestScene) {
            _newestScene = newest;
            _rendersToWarmUp = 2;
        }
        if (_rendersToWarmUp > 0 && --_rendersToWarmUp == 0) WarmUp();
    }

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
        _backend->EndFrame();
        return;
    }
    ++_renders;
    registry.seen.clear();
    registry.index.Refresh(registry.renderers);
    if (!_backend->IsHeadless()) PrepareNearCameras(registry);
    _rendering = true;
    for (Camera* camera : _cameras) DrawCamera(*camera, _drawList, false, true);
    _rendering = false;
    // Headless, nobody sees the interface; pointer queries make its hit list themselves.
    if (!_backend->IsHeadless()) DrawScreenPass(*app);
    _backend->EndFrame();

    // All flags change first, then the callbacks run, so that a callback that disables another
    // renderer finds its new visibility already in place (and its invisibility is then reported
    // at the next render, after this one's report). Reports go in the order the renderers were
    // enabled.
    _changed.clear();
    for (Renderer* r : registry.visible)
        if (r->_seenInRender != _renders) {
            r->_isVisible = false;
            _changed.push_back({Ref<Renderer>(r), r->_enableOrder, false});
        }
    for (Renderer* r : registry.seen)
        if (!r->_isVisible) {
            r->_isVisible = true;
            _changed.push_back({Ref<Renderer>(r), r->_enableOrder, true});
        }
    registry.visible.assign(registry.seen.begin(), registry.seen.end());
    std::sort(_changed.begin(), _changed.end(),
              [](const Change& a, const Change& b) { return a.order < b.order; });
    for (const Change& change : _changed)
        if (Renderer* r = change.renderer.Get(); r && !r->IsDestroyRequested())
            NotifyVisibility(*r, change.visible);
    _changed.clear();
}

}  // namespace platform
