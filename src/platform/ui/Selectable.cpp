/*
 * Keeps one visible state for a control and shows it as a tint or an animator trigger. Pointer and
 * selection events set flags; RefreshState turns the flags and the interactable checks into a
 * state, and ApplyTransition shows it. Update repeats that check and carries a colour fade
 * forward. Enabling puts the object on the UI module's list, which FindSelectable searches when a
 * move has to pass the selection on. Awake comes before OnEnable, so the default graphic is found
 * before the first state is shown.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"

namespace platform {

namespace {

// Indexed by SelectionStateEnum, so the order here must stay that of the enum.
constexpr int kTriggerIds[] = {Animator::StringToHash("Normal"), Animator::StringToHash("Highlighted"),
                               Animator::StringToHash("Pressed"), Animator::StringToHash("Selected"),
                               Animator::StringToHash("Disabled")};

// Alpha is scaled too and nothing is clamped: the default disabled colour times 2 gives 1.56 for
// red, green and blue and 1.0 for alpha.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

// Walks from the object itself up to the root; one enabled group with interaction off is enough to
// block it. The kind bit is tested first because the static_cast checks nothing itself.
bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetGameObject().Components())
            if (component->KindBits() & UIKinds::kCanvasGroup) {
                const auto* group = static_cast<const CanvasGroup*>(component.get());
                if (group->Enabled() && !group->Interactable()) return false;
            }
    return true;
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    // Before the first showing there is nothing to redo; the first transition reads the new
    // colours anyway.
    if (_shown) ApplyTransition(true);
}

Graphic* Selectable::TargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(&GetGameObject());
}

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetGameObject().GetComponent<Graphic>();
    if (Application* app = Application::CurrentOrNull()) UIModule::Install(*app);
}

void Selectable::OnEnable() {
    if (UIModule* ui = UIModule::Current()) ui->AddSelectable(*this);
    RefreshState(true);
}

// A release or exit may not reach a disabled object, so both flags are dropped here. The selected
// flag is left to OnSelect and OnDeselect, and the state is worked out again in OnEnable.
void Selectable::OnDisable() {
    if (UIModule* ui = UIModule::Current()) ui->RemoveSelectable(*this);
    _pressed = _hovered = false;
}

// The order of the tests is the priority: a control that is selected, hovered and pressed shows
// Pressed, and on release it goes back to Selected, not Highlighted.
Selectable::SelectionStateEnum Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionStateEnum::Disabled;
    if (_pressed) return SelectionStateEnum::Pressed;
    if (_selected) return SelectionStateEnum::Selected;
    if (_hovered) return SelectionStateEnum::Highlighted;
    return SelectionStateEnum::Normal;
}

Color Selectable::StateColor(SelectionStateEnum state) const {
    switch (state) {
        case SelectionStateEnum::Normal:
            return _colors.normalColor;
        case SelectionStateEnum::Highlighted:
            return _colors.highlightedColor;
        case SelectionStateEnum::Pressed:
            return _colors.pressedColor;
        case SelectionStateEnum::Selected:
            return _colors.selectedColor;
        case SelectionStateEnum::Disabled:
            return _colors.disabledColor;
    }
    return _colors.normalColor;
}

void Selectable::ApplyTransition(bool instant) {
    if (_transition == TransitionEnum::ColorTint) {
        // Before Awake (selected while its screen is built) there is no graphic yet: the state
        // is shown when the selectable is enabled.
        Graphic* graphic = TargetGraphic();
        // Returning with `_shown` still false makes the next RefreshState try again, even if the
        // state is the same by then.
        if (!graphic) return;
        _shown = true;
        // Starting from the tint on screen lets a fade that is cut short turn towards the new
        // colour without a jump.
        _fadeFrom = graphic->Tint();
        _fadeTo = Scaled(StateColor(_state), _colors.colorMultiplier);
        _fadeElapsed = 0;
        // A duration of zero also keeps Update from fading, since its test is elapsed < duration.
        _fadeDuration = instant ? 0.0f : _colors.fadeDuration;
        if (_fadeDuration <= 0.0f) graphic->SetTint(_fadeTo);
        return;
    }
    _shown = true;
    if (_transition == TransitionEnum::Animation) {
        if (Animator* animator = GetGameObject().GetComponent<Animator>()) {
            const int trigger = kTriggerIds[static_cast<int>(_state)];
            // A trigger set earlier and not yet used up would otherwise still fire after the newer
            // state's trigger, so the other four are cleared first.
            for (int id : kTriggerIds)
                if (id != trigger && animator->HasParameter(id)) animator->ResetTrigger(id);
            if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
        }
    }
}

// Does nothing when the state is unchanged and already shown, which makes it cheap to call from
// each event and each frame.
void Selectable::RefreshState(bool instant) {
    const SelectionStateEnum state = ComputeState();
    if (state == _state && _shown) return;
    _state = state;
    ApplyTransition(instant);
}

void Selectable::Update() {
    // Interactability can change with no event, through SetInteractable or a canvas group further
    // up, so it is polled here. A fade started by this call takes its first step below.
    RefreshState(false);
    if (_transition == TransitionEnum::ColorTint && _fadeElapsed < _fadeDuration) {
        _fadeElapsed += Time::UnscaledDeltaTime();
        if (Graphic* graphic = TargetGraphic())
            graphic->SetTint(Color::Lerp(_fadeFrom, _fadeTo, _fadeElapsed / _fadeDuration));
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a control disabled during a press does not stay
    // pressed once it is enabled again.
    _pressed = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded while disabled as well: a control that becomes interactable under the pointer then
    // shows Highlighted.
    _hovered = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
    RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
    RefreshState(false);
}

void Selectable::OnMove(AxisEventData& data) {
    if (_navigation == NavigationEnum::None) return;
    if (Selectable* next = FindSelectable(data.moveDir)) next->Select();
}

void Selectable::SetNeighbour(MoveDirectionEnum direction, Selectable* neighbour) {
    // None has no slot in the four-entry array, so it must not be used as an index.
    if (direction != MoveDirectionEnum::None) _neighbours[static_cast<int>(direction)] = neighbour;
}

Selectable* Selectable::FindSelectable(MoveDirectionEnum direction) const {
    UIModule* ui = UIModule::Current();
    if (!ui || direction == MoveDirectionEnum::None) return nullptr;
    // A set neighbour wins without any look at positions, and its own navigation setting is not
    // asked. If it is inactive or not interactable, the search below runs instead.
    if (Selectable* neighbour = _neighbours[static_cast<int>(direction)].Get();
        neighbour && neighbour->IsActiveAndEnabled() && neighbour->IsInteractable())
        return neighbour;
    Vector2 dir;
    switch (direction) {
        case MoveDirectionEnum::Left:
            dir = {-1, 0};
            break;
        case MoveDirectionEnum::Right:
            dir = {1, 0};
            break;
        case MoveDirectionEnum::Up:
            dir = {0, 1};
            break;
        case MoveDirectionEnum::Down:
            dir = {0, -1};
            break;
        case MoveDirectionEnum::None:
            break;
    }
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) return nullptr;
    const Vector2 from = own->ScreenRect().Center();
    // The best candidate lies well in the direction and close: score = cos² / distance², as
    // far-off ones straight ahead lose to near ones slightly aside.
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : ui->Selectables()) {
        if (other == this || !other->IsActiveAndEnabled() || !other->IsInteractable() ||
            other->_navigation == NavigationEnum::None)
            continue;
        const RectTransform* rect = other->GetGameObject().GetComponent<RectTransform>();
        if (!rect || !rect->GetCanvas()) continue;
        const Vector2 to = rect->ScreenRect().Center();
        const Vector2 d{to.x - from.x, to.y - from.y};
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops what lies behind or exactly sideways, and also a centre equal to this one, where
        // the score would divide zero by zero.
        if (along <= 0) continue;
        // For a move right, a centre at (100, 0) scores 100 / 10000 = 0.01 and one at (50, 30)
        // scores 50 / 3400 = 0.0147, so the nearer one wins though it is off the line.
        const float score = along / (d.x * d.x + d.y * d.y);
        // On equal scores the one earlier in the module's list stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

}  // namespace platform
