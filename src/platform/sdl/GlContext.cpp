/*
 * Forwards texture and resource requests to the GlDevice in use, looked up on each call, so that
 * another backend yields 0 or null.
 */
#include "platform/sdl/GlContext.h"

#include "platform/render/Screen.h"
#include "platform/sdl/GlDevice.h"

#include <SDL2/SDL.h>

namespace engine {

bool GlContext::IsCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

bool GlContext::Drawing() {
    return GlDevice::Current() != nullptr && IsCurrent();
}

GLuint GlContext::TextureName(const Texture& texture) {
    GlDevice* device = GlDevice::Current();
    return device ? device->TextureName(texture) : 0;
}

glm::ivec2 GlContext::FramebufferSize() {
    return {Screen::Width(), Screen::Height()};
}

// The device owns the result and runs make once per type, so the pointer must not outlive that
// device.
GlContext::Resources* GlContext::Keep(std::type_index type,
                                      const std::function<std::unique_ptr<Resources>()>& make) {
    GlDevice* device = GlDevice::Current();
    return device ? &device->Kept(type, make) : nullptr;
}

}  // namespace engine
