#include "platform/sdl/GlContext.h"

#include "platform/render/Screen.h"
#include "platform/sdl/GlDevice.h"

#include <SDL2/SDL.h>

namespace engine {

bool GlContext::IsCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

GLuint GlContext::TextureName(const Texture& texture) {
    GlDevice* device = GlDevice::Current();
    return device ? device->TextureName(texture) : 0;
}

glm::ivec2 GlContext::FramebufferSize() {
    return {Screen::Width(), Screen::Height()};
}

}  // namespace engine
