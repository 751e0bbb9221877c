/*
 * Walks the object trees of the registered canvases and turns them into the draw list for the
 * backend and a list of hit entries for pointer queries. Both come from the same walk, back to
 * front, so drawing and hit testing agree on what lies on top. Scale, alpha, interaction flags and
 * clip travel down the tree in the walk state. Registered objects are held as plain pointers, so
 * each has to be removed before it is destroyed.
 */
#include "platform/ui/UIModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Keeps the order of the remaining items; an item that is not in the list changes nothing.
template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Rectangles that do not meet give size zero, never negative: x spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UIModule& UIModule::Install(Application& app) {
    if (UIModule* installed = app.Module<UIModule>()) return *installed;
    UIModule& module = app.InstallModule<UIModule>();
    module._canvases.reserve(32);
    module._sorted.reserve(32);
    module._selectables.reserve(256);
    module._eventSystems.reserve(8);
    module._hits.reserve(512);
    // Room for several full screens of interface: a screen that shows more than it did (a hint
    // appearing during play) does not grow the list in a running frame.
    module._drawList.Reserve(16384, 24576, 512);
    return module;
}

UIModule* UIModule::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<UIModule>() : nullptr;
}

void UIModule::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}
// Hit entries may still point at graphics of this canvas, so the frame mark is reset and the next
// Hits() rebuilds them.
void UIModule::RemoveCanvas(Canvas& canvas) {
    RemoveFrom(_canvases, &canvas);
    RemoveFrom(_sorted, &canvas);
    _hitsFrame = -1;
}
void UIModule::AddSelectable(Selectable& selectable) {
    if (std::find(_selectables.begin(), _selectables.end(), &selectable) == _selectables.end())
        _selectables.push_back(&selectable);
}
void UIModule::RemoveSelectable(Selectable& selectable) { RemoveFrom(_selectables, &selectable); }
// Adding a system again moves it to the end, whereas canvases and selectables keep their first
// place.
void UIModule::AddEventSystem(EventSystem& system) {
    RemoveFrom(_eventSystems, &system);
    _eventSystems.push_back(&system);
}
void UIModule::RemoveEventSystem(EventSystem& system) { RemoveFrom(_eventSystems, &system); }

// Rebuilds once the frame count has moved on; changes made later in the same frame show only after
// RefreshHits() or another build. The next build overwrites the returned list.
const std::vector<UIModule::HitEntry>& UIModule::Hits() {
    if (_hitsFrame != Time::FrameCount()) RefreshHits();
    return _hits;
}

void UIModule::RefreshHits() { Build(false); }

// Searches backwards because later entries are drawn on top. The clip is tested in screen space,
// the rectangle in the element's own space, so rotated elements are hit exactly. A graphic that is
// not interactable still stops the search; on a miss `interactable` is left untouched.
Graphic* UIModule::RaycastTop(Vector2 p, bool* interactable) {
    const std::vector<HitEntry>& hits = Hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->clip.Contains(p)) continue;
        const Vector2 local = it->screenToLocal.Apply(p);
        if (!it->localRect.Contains(local)) continue;
        if (interactable) *interactable = it->interactable;
        return it->graphic;
    }
    return nullptr;
}

std::vector<UIModule::DrawnEntry> UIModule::DrawnGraphics() {
    std::vector<DrawnEntry> drawn;
    // Walk appends to this list while the pointer is set, so it must be null again before `drawn`
    // goes away.
    _collect = &drawn;
    Build(false);
    _collect = nullptr;
    return drawn;
}

void UIModule::DrawScreen(RenderBackend& backend) {
    Build(true);
    backend.DrawInterface(_drawList);
}

void UIModule::Build(bool draw) {
    _hits.clear();
    if (draw) _drawList.Clear();
    _hitsFrame = Time::FrameCount();

    _sorted.clear();
    for (Canvas* canvas : _canvases)
        if (canvas->IsActiveAndEnabled() && !canvas->IsDestroyRequested()) _sorted.push_back(canvas);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (std::size_t i = 1; i < _sorted.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            Canvas* a = _sorted[j - 1];
            Canvas* b = _sorted[j];
            // Equal sort orders fall back to creation order, so the later created canvas ends up
            // on top.
            const bool inOrder =
                a->SortOrder() < b->SortOrder() ||
                (a->SortOrder() == b->SortOrder() && a->CreationIndex() <= b->CreationIndex());
            if (inOrder) break;
            std::swap(_sorted[j - 1], _sorted[j]);
        }

    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (Canvas* canvas : _sorted) {
        WalkState state{canvas, canvas->ScaleFactor(), 1.0f, true, true, screen};
        Walk(canvas->GetTransform(), state, draw, true);
    }
}

// The state is passed by value, so what one child changes never reaches its siblings. An inactive
// object ends the walk for its whole subtree.
void UIModule::Walk(Transform& transform, WalkState state, bool draw, bool isRoot) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
    Graphic* graphic = nullptr;
    bool masks = false;
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        const uint8_t kind = c->KindBits();
        if (kind == 0 || c->IsDestroyRequested() || !c->Enabled()) continue;
        if (!isRoot && (kind & UIKinds::kCanvas)) return;  // drawn on its own
        if (kind & UIKinds::kCanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. The object's own graphic is
            // affected too, as it is handled after this loop.
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        } else if (kind & UIKinds::kRectMask) {
            masks = true;
        } else if (!graphic && (kind & UIKinds::kGraphic)) {
            graphic = static_cast<Graphic*>(c);
        }
    }
    if (graphic) {
        if (draw) Emit(*graphic, state);
        if (_collect) _collect->push_back({graphic, state.canvas, state.clip, state.alpha});
        if (graphic->RaycastTarget() && state.blocksRaycasts) {
            const RectTransform& rect = graphic->GetRectTransform();
            _hits.push_back(
                {graphic, rect.LocalToScreen().Inverse(), rect.GetRect(), state.clip, state.interactable});
        }
    }
    // Narrowed only after the object's own graphic was handled, so a mask clips its children but
    // not itself.
    if (masks)
        if (const RectTransform* rect = object.GetComponent<RectTransform>())
            state.clip = Intersect(state.clip, rect->ScreenRect());
    for (Transform* child : transform.Children()) Walk(*child, state, draw, false);
}

void UIModule::Emit(Graphic& graphic, const WalkState& state) {
    const Color tint = graphic.Tint();
    const float alpha = state.alpha * tint.a;
    // Invisible or fully clipped graphics leave before GetMesh is asked for their triangles.
    if (alpha <= 0.0f || graphic.GetColor().a <= 0.0f) return;
    if (state.clip.width <= 0.0f || state.clip.height <= 0.0f) return;
    const UIMesh& mesh = graphic.GetMesh(state.scale);
    if (mesh.indices.empty()) return;
    const Affine2 m = graphic.GetRectTransform().LocalToScreen();
    // Rounding the corners of a rotated quad would distort it, so only axis-aligned ones snap.
    const bool snap = graphic.SnapToPixels() && m.IsAxisAligned();
    const bool plainTint = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && alpha == 1.0f;
    _drawList.SetState(graphic.MainTexture(), state.clip);
    // Mesh indices count from 0; with 40 vertices already in the list, index 3 becomes 43.
    const uint32_t base = static_cast<uint32_t>(_drawList.Vertices().size());
    for (const UIDrawList::Vertex& v : mesh.vertices) {
        UIDrawList::Vertex out = v;
        const Vector2 p = m.Apply({v.x, v.y});
        out.x = snap ? std::round(p.x) : p.x;
        out.y = snap ? std::round(p.y) : p.y;
        if (!plainTint) {
            // Tints above 1 brighten (a highlighted button) up to full intensity, never past it.
            auto channel = [](uint8_t value, float factor) {
                // Clamped before the cast, since converting an out-of-range float is undefined:
                // 200 at factor 1.5 gives 300.5 and becomes 255, 100 gives 150.
                return static_cast<uint8_t>(
                    std::clamp(static_cast<float>(value) * factor + 0.5f, 0.0f, 255.0f));
            };
            out.r = channel(v.r, tint.r);
            out.g = channel(v.g, tint.g);
            out.b = channel(v.b, tint.b);
            out.a = channel(v.a, alpha);
        }
        _drawList.AddVertex(out);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        _drawList.AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
}

}  // namespace platform
