#pragma once

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/UIDrawList.h"
#include "platform/ui/Affine2.h"

namespace platform {

class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class Selectable;
class Transform;

/// The interface toolkit's part of the frame. Once per frame, in the render step, it walks every
/// enabled canvas in sort order and makes two things from the elements' placement: the draw
/// list handed to the render back end (the OpenGL one draws it, the null one counts it), and
/// the hit list, the graphics that take pointer rays in drawing order with their screen
/// placement, clip and canvas-group state, which pointer queries search instead of the scene.
/// A query in a later frame makes the hit list again first, so it always sees the current
/// placement. Neither walk touches OpenGL.
///
/// Installed by the first canvas or event system; owned by the application. Allocation-free per
/// frame once its lists have grown (graphics whose content changes make their own triangles).
class UIModule : public ApplicationModule, public ScreenPass {
public:
    /// One graphic that takes rays.
    struct HitEntry {
        Graphic* graphic = nullptr;
        Affine2 screenToLocal;
        Rect localRect;
        Rect clip;                 ///< pixels
        bool interactable = true;  ///< no canvas group above turns interaction off
    };

    /// A graphic a draw would show, with what the walk gave it.
    struct DrawnEntry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Rect clip;           ///< pixels: the screen, cut by the masks above
        float alpha = 1.0f;  ///< of the canvas groups above
    };

    static UIModule& Install(Application& app);
    static UIModule* Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddSelectable(Selectable& selectable);
    void RemoveSelectable(Selectable& selectable);
    /// Enabled selectables, in the order they were enabled.
    const std::vector<Selectable*>& Selectables() const { return _selectables; }
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);
    /// The most recently enabled event system that is still enabled, or null.
    EventSystem* CurrentEventSystem() const { return _eventSystems.empty() ? nullptr : _eventSystems.back(); }

    /// The hit list for the current placement (made again when it is from an earlier frame).
    const std::vector<HitEntry>& Hits();
    /// Makes the hit list again now (after changes within the frame).
    void RefreshHits();
    /// The topmost graphic taking rays at a screen point (pixels), or null; `interactable`
    /// gets its canvas-group state.
    Graphic* RaycastTop(Vector2 screenPoint, bool* interactable = nullptr);
    /// Walks the canvases as a draw does and lists the graphics it would draw, in drawing order
    /// (those fully transparent included). For checks and tools: it allocates.
    std::vector<DrawnEntry> DrawnGraphics();
    /// Canvases drawn at the last walk, lowest first.
    const std::vector<Canvas*>& SortedCanvases() const { return _sorted; }

    /// The draw list of the last render step.
    const UIDrawList& LastDrawList() const { return _drawList; }
    void DrawScreen(RenderBackend& backend) override;

private:
    struct WalkState {
        Canvas* canvas;
        float scale;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        Rect clip;
    };
    void Build(bool draw);
    void Walk(Transform& transform, WalkState state, bool draw, bool isRoot);
    void Emit(Graphic& graphic, const WalkState& state);

    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    std::vector<Selectable*> _selectables;
    std::vector<EventSystem*> _eventSystems;
    std::vector<HitEntry> _hits;
    int _hitsFrame = -1;
    UIDrawList _drawList;
    std::vector<DrawnEntry>* _collect = nullptr;  // set while `DrawnGraphics` walks
};

}  // namespace platform
