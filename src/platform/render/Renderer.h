#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace platform {

class Camera;
class RenderBackend;
struct RenderRegistry;

/// Base of the components that draw something: a material, a draw order, and whether a camera
/// sees it. The render module tests the world bounds of the enabled renderers near each camera's
/// view in its render step; when whether one is seen changes, every component of the object gets
/// `OnBecameVisible` or `OnBecameInvisible` (a renderer disabled while visible reports invisible
/// at the next render). Bounds are taken again when the transform chain changes, or every frame
/// where `BoundsChangeEveryFrame` says so.
///
/// Derived classes that override `OnEnable` or `OnDisable` must call the base version.
class Renderer : public Component, private TransformWatcher {
public:
    /// The material shared with other renderers (may be null).
    const std::shared_ptr<Material>& GetSharedMaterial() const { return _sharedMaterial; }
    /// Sets the shared material and drops this renderer's own instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: made on first use as a copy of the shared one (or a default
    /// material when none is set), so that changing it leaves other renderers alone.
    Material& GetMaterial();
    /// What is drawn with: the own instance if made, else the shared material (may be null).
    const Material* ActiveMaterial() const;
    /// Shortcut for the main colour of the own material instance.
    void SetColor(Color color) { GetMaterial().SetColor(color); }
    Color GetColor() const {
        const Material* m = ActiveMaterial();
        return m ? m->GetColor() : Color::White();
    }

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    /// Raised when a camera that sees this renderer is about to draw (before that camera draws
    /// anything), for what must be ready first, such as a reflection. Not raised for cameras
    /// drawn on demand.
    Event<Camera&> WillRenderObjectEvent;

    /// Whether any camera saw it at the last render.
    bool IsVisible() const { return _isVisible; }
    /// The axis-aligned box around what it draws, in world units.
    virtual Bounds WorldBounds() const = 0;
    /// False when there is nothing to draw (no mesh, say): never drawn, never visible.
    virtual bool HasGeometry() const { return true; }
    /// False when `WorldBounds` and `HasGeometry` change only with the transform chain or with a
    /// mesh's shape (see `Mesh::ShapeEpoch`), so the render module may keep them between frames.
    virtual bool BoundsChangeEveryFrame() const { return true; }
    /// Hands what it draws to the back end; called only for cameras that see it.
    virtual void Draw(RenderBackend& backend, const Camera& camera) const = 0;
    /// Lets the back end prepare what drawing will need; see `RenderBackend::Prepare`.
    virtual void Prepare(RenderBackend& /*backend*/) const {}
    /// Hands its material to the back end's warm-up; see `RenderBackend::BeginWarmUp`.
    virtual void WarmUp(RenderBackend& /*backend*/) const {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// For derived renderers: what is drawn changed in a way the transform does not show (a
    /// filter handed over), so the bounds are taken again at the next render.
    void GeometryChanged();

private:
    friend class RenderModule;
    friend class VisibilityIndex;

    void OnTransformChanged() override { GeometryChanged(); }

    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _instanceMaterial;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    bool _castShadows = true;
    bool _receiveShadows = true;
    bool _isVisible = false;
    // Kept by the render module and its visibility index.
    RenderRegistry* _registry = nullptr;  // while enabled
    uint64_t _enableOrder = 0;            // the registry's order: later enables are higher
    uint64_t _seenInRender = 0;           // the render in which a camera last saw it
    uint64_t _preparedInRender = 0;       // the render that last prepared its mesh
    bool _drawable = false;
    bool _boundsEveryFrame = true;
    bool _queuedForBounds = false;
    bool _unindexed = false;
    int _proxy = -1;
    Bounds _frameBounds;
};

}  // namespace platform
