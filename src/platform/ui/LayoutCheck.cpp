/*
 * Audits the interface of the current UIModule and returns the layout faults it finds as one list.
 * Run refreshes the hit data, then one pass walks the drawn graphics for texts and a second walks
 * the selectables and casts rays at sample points on them; both append to the same vector, so text
 * issues come before covered ones. Positions are compared in screen pixels. An issue holds raw
 * pointers to the objects concerned, so those are usable only while the objects live, whereas its
 * description stands on its own.
 */
#include "platform/ui/LayoutCheck.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"

namespace platform {

namespace {

// Rounding of placements to whole pixels must not count as clipping.
constexpr float kTolerancePixels = 0.5f;
// Compared with the drawn entry's alpha times the text colour's alpha: 0.1 times 0.05 gives 0.005,
// which counts as invisible.
constexpr float kVisibleAlpha = 0.01f;

// The walk starts at the object itself, so an object counts as under itself. CheckCovered relies
// on this: a ray that hits the element's own graphic or a child's label still belongs to the
// element.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

std::string RectText(Rect r) {
    char text[96];
    // snprintf cuts the text to the buffer and ends it with a null, so huge coordinates shorten
    // the message instead of overrunning it.
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f px)", static_cast<double>(r.x),
                  static_cast<double>(r.y), static_cast<double>(r.width), static_cast<double>(r.height));
    return text;
}

void CheckTexts(UIModule& ui, std::vector<LayoutIssue>& issues) {
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    for (const UIModule::DrawnEntry& entry : ui.DrawnGraphics()) {
        auto* text = dynamic_cast<Text*>(entry.graphic);
        if (!text || entry.alpha * text->GetColor().a < kVisibleAlpha || text->VisibleText().empty())
            continue;
        GameObject& object = text->GetGameObject();
        const std::string path = LayoutCheck::PathOf(object);
        if (text->Overflows())
            issues.push_back({LayoutIssue::KindEnum::TextOverflows, &object, nullptr,
                              "text overflows its rectangle: " + path + " \"" + text->VisibleText() + "\""});
        // A text inside a masked view (a scroll list) shows only through its mask: what must stay
        // on the screen is the mask's rectangle.
        Rect r = text->GetRectTransform().ScreenRect();
        // The search starts at the parent, so a mask on the text's own object is not considered.
        // The nearest mask that has a rectangle wins, and masks further out are not looked at.
        for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
            if (at->GetGameObject().GetComponent<RectMask2D>())
                if (const auto* mask = at->GetGameObject().GetComponent<RectTransform>()) {
                    r = mask->ScreenRect();
                    break;
                }
        // On a screen 1920 wide, a right edge at 1920.4 passes and one at 1920.6 is reported.
        if (r.x < -kTolerancePixels || r.y < -kTolerancePixels || r.XMax() > width + kTolerancePixels ||
            r.YMax() > height + kTolerancePixels)
            issues.push_back({LayoutIssue::KindEnum::TextClipped, &object, nullptr,
                              "text reaches past the screen: " + path + " " + RectText(r)});
    }
}

void CheckCovered(UIModule& ui, std::vector<LayoutIssue>& issues) {
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Copied: the raycasts below may make the hit list again, not the selectable list, but stay safe.
    const std::vector<Selectable*> selectables = ui.Selectables();
    for (Selectable* selectable : selectables) {
        if (!selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) continue;
        GameObject& object = selectable->GetGameObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // Without a canvas the element has no place on the screen to test.
        if (!rect || !rect->GetCanvas()) continue;
        const Rect local = rect->GetRect();
        const Affine2 toScreen = rect->LocalToScreen();
        // Fractions of the element's rectangle. The centre comes first, so it is the point
        // reported when several fail.
        const Vector2 points[] = {
            {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
        for (const Vector2& f : points) {
            // The points are taken in the element's own space and then transformed, so they stay
            // inside a turned element, which points of its screen bounding box might not. With
            // local.x -50 and width 100, the fraction 0.25 gives -25.
            const Vector2 p = toScreen.Apply({local.x + local.width * f.x, local.y + local.height * f.y});
            // A point off the screen is not raycast; top is then null, as when nothing takes the
            // ray, and the message below tests the screen again to tell the two apart.
            Graphic* top = screen.Contains(p) ? ui.RaycastTop(p) : nullptr;
            if (top && IsUnder(top->GetGameObject(), object)) continue;
            GameObject* other = top ? &top->GetGameObject() : nullptr;
            std::string what = other ? "covered by " + LayoutCheck::PathOf(*other)
                                     : (screen.Contains(p) ? "takes no rays" : "off the screen");
            char at[48];
            std::snprintf(at, sizeof at, " at (%.0f, %.0f)", static_cast<double>(p.x),
                          static_cast<double>(p.y));
            issues.push_back({LayoutIssue::KindEnum::Covered, &object, other,
                              "interactive element " + LayoutCheck::PathOf(object) + " " + what + at});
            break;  // one report per element
        }
    }
}

}  // namespace

std::vector<LayoutIssue> LayoutCheck::Run() {
    std::vector<LayoutIssue> issues;
    UIModule* ui = UIModule::Current();
    // No current module gives an empty list, the same result as a layout with no faults.
    if (!ui) return issues;
    ui->RefreshHits();
    CheckTexts(*ui, issues);
    CheckCovered(*ui, issues);
    return issues;
}

std::string LayoutCheck::Describe(const std::vector<LayoutIssue>& issues) {
    std::string text;
    for (const LayoutIssue& issue : issues) text += issue.description + "\n";
    return text;
}

std::string LayoutCheck::PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Each parent's name is put in front while climbing. Siblings with equal names give equal
    // paths, so a path is for reading and not a unique key.
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

}  // namespace platform
