#pragma once

#include "platform/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class UiMesh;

// One visible graphic in drawing order, with what its parents make of it: the cascaded alpha,
// whether it may take pointer hits, and the clip rectangle of the masks above it.
struct UiVisit {
    Graphic& graphic;
    float alpha;
    bool raycasts;
    const std::optional<UiRect>& clip;
};

// The toolkit's frame: the live canvases in drawing order, the screen they cover, and the two
// steps of each frame. Pointer events run once per frame, before the per-frame calls of the
// first canvas; layout and drawing run in an overlay pass of the drawing service, after the 3D
// view and its screen blur (headless, the pass lays out and draws nothing).
//
// The first canvas after a fresh start joins the toolkit to the engine's services: it adds the
// overlay pass and installs Input's over-interface query, which asks the event system (which in
// turn reads its pointer from Input).
class UiSystem {
public:
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);
    // Ascending sorting order; equal orders in the order they were enabled.
    static std::vector<Canvas*> Canvases();

    // The screen in pixels: the drawing service's screen size (the window's drawable size, or
    // the headless size).
    static glm::vec2 ScreenSize();

    // Pointer events, once per frame (the first canvas's per-frame call runs it).
    static void BeginFrame();
    // The overlay pass: lays out every canvas, then draws them when the OpenGL backend draws.
    static void DrawOverlay();
    // The order of the interface's overlay pass among the drawing service's overlay passes.
    static constexpr int kOverlayOrder = 0;

    // Fits every canvas to the screen and lays out every rectangle now.
    static void LayoutNow();
    // Every visible graphic of every canvas, in drawing order.
    static void ForEachGraphic(const std::function<void(const UiVisit&)>& visit);
    // The quads of every visible graphic, in drawing order.
    static void BuildMesh(UiMesh& mesh);
};

}  // namespace engine
