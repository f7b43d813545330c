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
// first canvas; layout and drawing run once per frame in the overlay pass, after the 3D view.
class UiSystem {
public:
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);
    // Ascending sorting order; equal orders in the order they were enabled.
    static std::vector<Canvas*> Canvases();

    // The screen in pixels: the window's drawable size, or the headless size (1280 x 720 unless
    // a test sets another) when no window is open.
    static glm::vec2 ScreenSize();
    static void SetHeadlessScreenSize(glm::vec2 size);

    static void BeginFrame();
    static void EndFrame();

    // Fits every canvas to the screen and lays out every rectangle now.
    static void LayoutNow();
    // Every visible graphic of every canvas, in drawing order.
    static void ForEachGraphic(const std::function<void(const UiVisit&)>& visit);
    // The quads of every visible graphic, in drawing order.
    static void BuildMesh(UiMesh& mesh);
};

}  // namespace engine
