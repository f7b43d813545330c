/*
 * Turns a sprite into one textured quad per camera. Corners places the rectangle in the world for
 * both the bounds and the drawing, so the two agree; Collect adds texture coordinates and tint,
 * then closes the batch with a material. Without a sprite the bounds stay empty and nothing is
 * added.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {
std::shared_ptr<Material>& DefaultSlot() {
    static std::shared_ptr<Material> material;
    return material;
}
}  // namespace

KORVANE_REGISTER_RESET(SpriteRenderer) {
    DefaultSlot().reset();
}

SpriteRenderer::SpriteRenderer() {
    castShadows = false;
    receiveShadows = false;
}

// Made on first use and again after a reset. It is one object for all its users, so a change to it
// shows on each of them.
const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
    std::shared_ptr<Material>& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_shared<Material>(ShaderKind::Unlit, "Sprite");
        slot->blend = BlendMode::Alpha;
        // See-through pixels must not hide what is drawn behind them later.
        slot->depthWrite = false;
        slot->cullBackFaces = false;
    }
    return slot;
}

// Needs a sprite. The order is lower left, lower right, upper right, upper left. A 200 x 100 pixel
// sprite at 100 pixels per unit with a centred pivot spans (-1, -0.5) to (1, 0.5) before the
// transform.
void SpriteRenderer::Corners(glm::vec3 out[4]) const {
    const glm::vec2 size = sprite->WorldSize();
    const glm::vec2 lo = -sprite->Pivot() * size;
    const glm::vec2 hi = lo + size;
    const glm::mat4 m = GetTransform().WorldMatrix();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

Bounds SpriteRenderer::WorldBounds() const {
    Bounds b;
    if (!sprite) return b;
    glm::vec3 c[4];
    Corners(c);
    for (const glm::vec3& p : c) b.Encapsulate(p);
    return b;
}

void SpriteRenderer::Collect(DrawList& list) const {
    if (!sprite) return;
    const std::shared_ptr<Material> own = SharedMaterial();
    const Material& material = own ? *own : *DefaultMaterial();
    glm::vec3 c[4];
    Corners(c);
    glm::vec4 uv = sprite->UV();
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // within its rectangle, not about the pivot.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    list.AddQuad({c[0], {uv.x, uv.y}, color}, {c[1], {uv.z, uv.y}, color},
                 {c[2], {uv.z, uv.w}, color}, {c[3], {uv.x, uv.w}, color});
    // The midpoint of opposite corners is the rectangle's centre, wherever the pivot lies.
    list.EndBatch(*this, material, (c[0] + c[2]) * 0.5f, sprite->GetTexture().get());
}

}  // namespace engine
