#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <typeindex>

namespace engine {

class Texture;

// What the interface toolkit needs to draw with OpenGL itself in the overlay passes.
class GlContext {
public:
    // An OpenGL context is current on this thread.
    static bool IsCurrent();
    // The OpenGL drawing backend is the one in use (so overlay passes may draw with OpenGL).
    static bool Drawing();
    // The GL name of a texture (font atlases, icons), uploaded or refreshed as needed; 0 when
    // the OpenGL backend is not in use.
    static GLuint TextureName(const Texture& texture);
    // The drawable size in pixels.
    static glm::ivec2 FramebufferSize();

    // GL objects of an overlay's own (its programs, buffers, atlas), kept by the OpenGL backend
    // for as long as it lives: made on first use, freed with the backend while its context is
    // still current, so a window closed and opened again gets new ones. None when the OpenGL
    // backend is not in use.
    struct Resources {
        virtual ~Resources() = default;
    };
    template <class T>
    static T* Keep() {
        return static_cast<T*>(Keep(typeid(T), [] { return std::make_unique<T>(); }));
    }

private:
    static Resources* Keep(std::type_index type,
                           const std::function<std::unique_ptr<Resources>()>& make);
};

}  // namespace engine
