#pragma once

#include "platform/Component.h"
#include "platform/FreshOnCopy.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace engine {

// Two matrices' == (an element that is not a number equals nothing, +0 equals -0), a column at a
// time in four lanes rather than element by element: a graphic's kept quads are checked against
// its matrix every frame.
inline bool SameMatrix(const glm::mat4& x, const glm::mat4& y) {
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = std::int32_t __attribute__((vector_size(16)));
    const auto column = [&](int i) {
        Lanes a, b;
        std::memcpy(&a, &x[i][0], sizeof a);
        std::memcpy(&b, &y[i][0], sizeof b);
        return a == b;
    };
    const Mask all = column(0) & column(1) & column(2) & column(3);
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, &all, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&all) + sizeof low, sizeof high);
    return (low & high) == ~std::uint64_t{0};
}

// Something drawn in an interface rectangle: images and texts. Only graphics take pointer hits,
// so an element is under the pointer when one of its graphics that is a hit target is (and no
// alpha group above it turns hits off). A disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    void OnCreate() override;

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color);
    // A multiplier set by the control that uses this graphic (hover, press, disabled looks).
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    const std::shared_ptr<const UiMaterial>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<const UiMaterial> material);

    // The element's rectangle (added at creation when missing).
    RectTransform* Rect() const;

    // Adds the graphic's quads, with the cascaded alpha of its groups. The toolkit calls it
    // with every rectangle above in step (UiSystem walks the canvases from the root down).
    virtual void Populate(UiMesh& mesh, float alpha) const = 0;
    // Whether a screen point hits the graphic; by default its rectangle. The toolkit's walk
    // hands in the rectangle it has just brought in step.
    virtual bool HitTest(glm::vec2 screen, const UiRect& local) const;

    // The quads as Populate makes them are made again only when something they show changed:
    // a setting of the graphic (its setters mark it), its rectangle's size, its place on
    // screen (the world matrix the toolkit's walk computed), its groups' alpha, its masks'
    // clip, or the glyph atlas starting over. The toolkit keeps them in its canvas's quads and
    // asks, each frame, whether those it has still hold.
    bool QuadsHold(float alpha, const std::optional<UiRect>& clip, const glm::mat4& world,
                   const UiRect& localRect) const;
    // Makes the quads at the end of `mesh` (cut to the clip) for the element as placed now.
    void MakeQuads(UiMesh& mesh, float alpha, const std::optional<UiRect>& clip,
                   const glm::mat4& world, const UiRect& localRect) const;
    // How many times the quads were made, and a stamp of the last making, unique over every
    // graphic of the program (so a list of stamps tells whether any graphic's quads changed).
    std::size_t RebuildCount() const { return rebuilds_; }
    std::uint64_t QuadsStamp() const { return stamp_; }
    // Where the toolkit keeps the quads made last: the canvas quads of one build (by its
    // stamp, never 0) and the quads' span in them. The toolkit's to set as it builds.
    struct QuadsPlace {
        std::uint64_t build = 0;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };
    const QuadsPlace& PlacedQuads() const { return place_; }
    void SetPlacedQuads(const QuadsPlace& place) const { place_ = place; }

protected:
    // Populate for the element as the toolkit's walk has just placed it: its world matrix and
    // its own rectangle, which a graphic may take instead of working them out again. By
    // default, Populate.
    virtual void PopulatePlaced(UiMesh& mesh, float alpha, const glm::mat4& world,
                                const UiRect& localRect) const;
    // The colour as drawn: own colour, tint and group alpha.
    glm::vec4 DrawColor(glm::vec4 base, float alpha) const;
    // What the graphic draws changed: its quads are made again at the next frame.
    void MarkChanged() { ++version_; }

private:
    struct QuadsKey {
        glm::mat4 world{0.0f};
        UiRect rect;
        float alpha = -1.0f;
        std::optional<UiRect> clip;
        std::uint64_t atlas = 0;
        std::uint64_t version = 0;
        // Compared in place, the cheap fields first: most graphics ask every frame, unchanged.
        bool Same(const glm::mat4& w, const UiRect& r, float a, const std::optional<UiRect>& c,
                  std::uint64_t atlasNow, std::uint64_t versionNow) const {
            return version == versionNow && atlas == atlasNow && alpha == a && rect == r &&
                   clip == c && SameMatrix(world, w);
        }
    };

    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
    std::shared_ptr<const UiMaterial> material_;
    std::uint64_t version_ = 1;
    mutable QuadsKey key_;
    mutable QuadsPlace place_;
    mutable std::size_t rebuilds_ = 0;
    mutable std::uint64_t stamp_ = 0;
    // The rectangle found last, kept while it lives (layout, drawing and hit tests ask often).
    struct FoundRect {
        RectTransform* rect = nullptr;
        LifeToken life;
    };
    mutable FreshOnCopy<FoundRect> foundRect_;
};

}  // namespace engine
