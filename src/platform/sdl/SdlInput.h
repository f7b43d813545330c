#pragma once

union SDL_Event;

namespace engine {

// Turns SDL's keyboard, mouse, wheel, finger and text events into input events for Input.
// Mouse positions are taken from window points to drawable pixels and flipped to a
// lower-left origin. Mouse events that SDL makes up from fingers only move the pointer and
// press its button; the fingers themselves arrive as touches.
class SdlInput {
public:
    static void Handle(const SDL_Event& event);
};

}  // namespace engine
