#pragma once

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class MoveDirectionEnum { Left, Up, Right, Down, None };

/// What a pointer (a finger or the mouse) did; positions in screen pixels, origin bottom left.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;                                ///< since the last frame
    Vector2 pressPosition;                        ///< where the finger came down
    GameObject* pointerPress = nullptr;           ///< what took the press (its down handler)
    GameObject* pointerDrag = nullptr;            ///< what takes the drag
    GameObject* pointerCurrentRaycast = nullptr;  ///< the object under the pointer now
    bool dragging = false;
    /// Scroll wheel steps of this frame (x right, y up); scroll events only.
    Vector2 scrollDelta;
    /// Set by a handler to say it dealt with the event (informative only).
    bool used = false;
};

/// A move of the selection (arrow keys, a controller's stick or pad).
struct AxisEventData {
    MoveDirectionEnum moveDir = MoveDirectionEnum::None;
    Vector2 moveVector;
};

struct BaseEventData {
    bool used = false;
};

// Handlers: any component of the object an event goes to gets it when it implements the
// interface (and is enabled on an active object). Pointer events go to the nearest object up
// the parents of the hit graphic that has a handler of the kind; selection events to the
// selected object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& data) = 0;
};

}  // namespace platform
