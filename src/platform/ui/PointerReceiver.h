#pragma once

#include <cstdint>

namespace engine {

class PointerEventData;

// The events the event system sends; a receiver names the ones it takes.
enum class PointerEvent : std::uint32_t {
    Enter = 1u << 0,
    Exit = 1u << 1,
    Down = 1u << 2,
    Up = 1u << 3,
    Click = 1u << 4,
    InitializePotentialDrag = 1u << 5,
    BeginDrag = 1u << 6,
    Drag = 1u << 7,
    EndDrag = 1u << 8,
    Drop = 1u << 9,
    Scroll = 1u << 10,
    Select = 1u << 11,
    Deselect = 1u << 12,
    UpdateSelected = 1u << 13,
};

constexpr std::uint32_t operator|(PointerEvent a, PointerEvent b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t operator|(std::uint32_t a, PointerEvent b) {
    return a | static_cast<std::uint32_t>(b);
}

// A component that hears pointer events derives from this as well. Enter and exit go to every
// receiver on each object the pointer enters or leaves; the others go to the receivers on the
// nearest object, from the element under the pointer up through its parents, that takes them.
// Only receivers on components that are enabled and active hear anything.
class PointerReceiver {
public:
    explicit PointerReceiver(std::uint32_t events) : events_(events) {}
    virtual ~PointerReceiver() = default;

    bool Receives(PointerEvent e) const { return (events_ & static_cast<std::uint32_t>(e)) != 0; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnUpdateSelected() {}

protected:
    void AlsoReceive(std::uint32_t events) { events_ |= events; }

private:
    std::uint32_t events_;
};

}  // namespace engine
