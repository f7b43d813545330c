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
class Text;
class UiMesh;

// One canvas's quads for the frame: the canvas's lasting id, a stamp that changes whenever its
// quads do (the renderer sends them again only then), and the quads, valid until the next
// frame's build.
struct UiCanvasQuads {
    std::uint64_t canvas = 0;
    std::uint64_t stamp = 0;
    const UiMesh* mesh = nullptr;
};

// One visible graphic in drawing order, with what its parents make of it: the cascaded alpha,
// whether it may take pointer hits, and the clip rectangle of the masks above it; and its own
// rectangle as the walk brought it in step (none without a rectangle transform).
struct UiVisit {
    Graphic& graphic;
    float alpha;
    bool raycasts;
    const std::optional<UiRect>& clip;
    const UiRect* local;
};

// The toolkit's frame: the live canvases in drawing order, the screen they cover, and the two
// steps of each frame. Each canvas keeps its elements in walk order with their components
// sorted by role (checked against the live objects before every use, so a changed tree is
// always seen) and its quads, which it makes again only when a graphic's quads changed or the
// list of graphics drawn did. Pointer events run once per frame, before the per-frame calls of the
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
    // Sums up what the overlay would draw now (laying out and making quads as it would): the
    // same digest, the same interface picture.
    static std::uint64_t OverlayDigest();
    // The order of the interface's overlay pass among the drawing service's overlay passes.
    static constexpr int kOverlayOrder = 0;

    // Fits every canvas to the screen and lays out every rectangle now. A canvas whose last pass
    // changed nothing, and that saw nothing the layout reads change since (the object trees,
    // the changes NoteChange and NoteLayoutChange count, the interface's transforms), is left
    // as it stands: its pass would change nothing again.
    static void LayoutNow();
    // How many canvas layout passes ran since the program's start.
    static std::size_t LayoutPassCount();
    // How many times a canvas's elements were looked up again in its tree since the program's
    // start (once per canvas after a change its walk could see, none for other changes).
    static std::size_t TreeWalkCount();
    // Counts every change to what the layout reads that neither the object tree, NoteChange nor
    // the interface's transforms count: a layout group's, size fitter's or layout element's
    // settings, an image's preferred size, a measured text's size.
    static void NoteLayoutChange() { ++layoutChanges_; }
    // Sets one of those settings: a value that differs counts as a layout change.
    template <class T>
    static void SetLayoutSetting(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NoteLayoutChange();
    }
    // A text whose size the layout has asked for changed in a way that may change that size:
    // before the next layout it is measured again, and the layout runs only if a size it
    // gave differs. Listed once per round (MeasureRound moves on as the list is taken).
    static void MeasureBeforeLayout(const Text& text);
    static std::uint64_t MeasureRound();
    // Every visible graphic of every canvas, in drawing order.
    static void ForEachGraphic(const std::function<void(const UiVisit&)>& visit);
    // The quads of every visible graphic, in drawing order: all in one mesh, or per canvas in
    // the canvases' drawing order.
    static void BuildMesh(UiMesh& mesh);
    static void BuildCanvases(std::vector<UiCanvasQuads>& out);
    // How many times a canvas's quads were made again since the program's start.
    static std::size_t CanvasRebuildCount();
    // What of the object trees decides which element lies under a point: the live canvases in
    // order, the elements below each (the same objects with the same components, each parent
    // the same) and whether each alpha group, graphic and mask is enabled. Equal lists mean a
    // walk would meet the same elements, whatever else the trees changed. False, with no list,
    // inside a walk's visit, where the elements are not kept.
    static bool HitShape(std::vector<std::uint64_t>& out);

    // Counts every change to what lies under a screen point that neither the object tree, the
    // alpha groups nor the interface's transforms count (Transform::WatchedChanges): a
    // rectangle's anchors, pivot, size or anchored place, a canvas's scale or order, a graphic's
    // hit-target flag, a canvas joining or leaving.
    static void NoteChange() { ++changes_; }
    static std::uint64_t Changes() { return changes_; }

private:
    // Never reset: a count seen before a fresh start must never match one after it.
    static inline std::uint64_t changes_ = 1;
    static inline std::uint64_t layoutChanges_ = 1;
};

}  // namespace engine
