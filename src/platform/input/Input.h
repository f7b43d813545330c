#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The player's input as seen in the current frame: keys and pointer buttons that went down
// this frame, are held, or went up this frame; the pointer position and wheel; the touches;
// and whether a pointer is over the interface. Positions are pixels from the lower-left corner
// of the screen, y up.
//
// Without real touches the mouse also makes touches, for the views that read touches only:
// holding the primary button is one touch (finger 0) that moves with the pointer, and each
// wheel movement is a two-finger pinch (fingers 1 and 2) around the pointer, spreading when
// the wheel turns away from the player. Such touches are marked fromMouse, so that readers of
// both (the interface) take each press once.
class Input {
public:
    // Keys.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or pointer button went down this frame / is held.
    static bool AnyKeyDown();
    static bool AnyKey();
    // Text typed this frame, UTF-8.
    static const std::string& InputString();

    // Pointer: buttons 0 primary, 1 secondary, 2 middle.
    static glm::vec2 MousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MouseScrollDelta();  // y: wheel notches this frame

    // Touches of this frame, real or made by the mouse.
    static int TouchCount();
    static Touch GetTouch(int index);  // outside the list: a default touch
    static const std::vector<Touch>& Touches();

    // Over-interface test for the pointer (-1) or a touch's finger id: asks the query the
    // interface toolkit installs, with the pointer's position. False without a query or for a
    // finger that is not down.
    static bool IsPointerOverUI(int pointerId = -1);
    using OverUIQuery = std::function<bool(int pointerId, const glm::vec2& position)>;
    static void SetOverUIQuery(OverUIQuery query);

    // Backend side: events are queued as they arrive and take effect at the next BeginFrame,
    // which the frame loop runs first in every frame.
    static void Queue(const InputEvent& event);
    static void BeginFrame();

    // How far each wheel notch spreads the made-up pinch, and its resting finger distance.
    static constexpr float kPinchPixelsPerNotch = 12.0f;
    static constexpr float kPinchBaseSeparation = 200.0f;
};

}  // namespace engine
