#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

/// A value between `MinValue` and `MaxValue`, shown by a fill rectangle stretched from the left
/// (its right anchor at the value's fraction) and a handle placed at the fraction. A press or
/// drag on it sets the value under the finger; moves left and right while it is selected step it
/// by a tenth. `OnValueChanged` is raised only on an actual change, and not by
/// `SetValueWithoutNotify`. A non-interactable slider (with no transition) is a plain bar.
/// Animated channel: "value".
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;
    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

private:
    void Set(float value, bool notify);
    void Show();
    void SetFromPointer(Vector2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill, _handle;
    Event<float> _onValueChanged;
};

}  // namespace platform
