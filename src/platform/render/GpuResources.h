#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identities of the things that have a GPU copy (meshes, textures, render textures), and the
// notice a drawing backend gets when one of them is gone, so it can free its copy.
class GpuResources {
public:
    enum class Kind { Mesh, Texture, RenderTexture };
    using ReleaseHook = std::function<void(Kind, std::uint64_t)>;

    // Ids grow for the whole program run and are never reused, so a backend's cache can never
    // confuse a new resource with a dead one.
    static std::uint64_t NextId();
    static void Released(Kind kind, std::uint64_t id);
    // One hook at a time (the current drawing backend); empty removes it.
    static void SetReleaseHook(ReleaseHook hook);
};

}  // namespace engine
