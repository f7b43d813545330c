/*
 * Gives each target a clamped size and a GPU resource id that its destructor reports as released,
 * and keeps the active target in one shared slot. That slot co-owns its target, which therefore
 * lives until another is set or a reset empties it.
 */
#include "platform/render/RenderTexture.h"

#include "platform/Reset.h"
#include "platform/render/GpuResources.h"

#include <algorithm>

namespace engine {
namespace {
std::shared_ptr<RenderTexture>& ActiveSlot() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
}  // namespace

KORVANE_REGISTER_RESET(RenderTexture) {
    ActiveSlot().reset();
}

// Width and Height may differ from the request: 0 becomes 1 and 10000 becomes 8192.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      id_(GpuResources::NextId()) {}

RenderTexture::~RenderTexture() {
    GpuResources::Released(GpuResources::Kind::RenderTexture, id_);
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    ActiveSlot() = std::move(target);
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    return ActiveSlot();
}

}  // namespace engine
