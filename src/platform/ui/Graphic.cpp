/*
 * Decides when a graphic's quads must be made again, and makes them. Setters that alter the look
 * raise a version, and QuadsHold compares it, along with placement, alpha, clip and atlas
 * generation, with the key MakeQuads stored last. Each making also takes a new stamp from one
 * counter shared by every graphic.
 */
#include "platform/ui/Graphic.h"

#include "platform/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
std::uint64_t& LastStamp() {
    static std::uint64_t stamp = 0;  // never reset: stamps stay unique over a run
    return stamp;
}
}  // namespace

void Graphic::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Graphic::SetRaycastTarget(bool on) {
    if (on == raycastTarget_) return;
    raycastTarget_ = on;
    // Being a hit target shows in no quad, so the version stays as it is and only the UI system is
    // told.
    UiSystem::NoteChange();
}

void Graphic::SetColor(glm::vec4 color) {
    if (color == color_) return;
    color_ = color;
    MarkChanged();
}

void Graphic::SetTint(glm::vec4 tint) {
    if (tint == tint_) return;
    tint_ = tint;
    MarkChanged();
}

void Graphic::SetMaterial(std::shared_ptr<const UiMaterial> material) {
    if (material == material_) return;
    material_ = std::move(material);
    MarkChanged();
}

bool Graphic::QuadsHold(float alpha, const std::optional<UiRect>& clip, const glm::mat4& world,
                        const UiRect& localRect) const {
    // A stamp of 0 means the quads were never made, as MakeQuads counts up before it stores.
    return stamp_ != 0 &&
           key_.Same(world, localRect, alpha, clip, GlyphAtlas::Generation(), version_);
}

void Graphic::MakeQuads(UiMesh& mesh, float alpha, const std::optional<UiRect>& clip,
                        const glm::mat4& world, const UiRect& localRect) const {
    const QuadsKey key{world, localRect, alpha, clip, GlyphAtlas::Generation(), version_};
    mesh.SetClip(clip);
    PopulatePlaced(mesh, alpha, world, localRect);
    // The mesh is shared, so the clip must not stay on for quads added after these.
    mesh.SetClip(std::nullopt);
    // Populate may have started the atlas over; then these quads are stale at once.
    key_ = key;
    ++rebuilds_;
    stamp_ = ++LastStamp();
}

void Graphic::PopulatePlaced(UiMesh& mesh, float alpha, const glm::mat4&, const UiRect&) const {
    Populate(mesh, alpha);
}

RectTransform* Graphic::Rect() const {
    FoundRect& found = foundRect_;
    // The life token is tested before the pointer is followed, as a rectangle already freed must
    // not be read.
    if (found.rect && !found.life.expired() && !found.rect->IsDestroyed()) return found.rect;
    found.rect = GetComponent<RectTransform>();
    found.life = found.rect ? found.rect->Life() : LifeToken{};
    return found.rect;
}

bool Graphic::HitTest(glm::vec2 screen, const UiRect& local) const {
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screen, local);
}

glm::vec4 Graphic::DrawColor(glm::vec4 base, float alpha) const {
    glm::vec4 c = base * tint_;
    c.a *= alpha;
    return c;
}

}  // namespace engine
