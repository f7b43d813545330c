#pragma once

#include "platform/render/GpuResources.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;

// The GPU copies of meshes, textures and render textures, made on first use, refreshed when
// their source changes and freed when the source is gone (the free waits for the next frame,
// when the context is sure to be current).
class GlResources {
public:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        GLsizei indexCount = 0;
        std::size_t bytes = 0;
    };
    struct TextureObject {
        GLuint id = 0;
        std::uint64_t version = 0;
        int baseLevel = -1;
        int levels = 1;
        std::size_t bytes = 0;
    };
    // A render target. With samples above 1 a camera draws into msFbo (multisampled colour and
    // depth) and Resolve copies that into fbo, whose colour texture is what reads and draws use.
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        GLuint msFbo = 0, msColor = 0, msDepth = 0;
        int width = 0, height = 0, samples = 1;
        std::size_t bytes = 0;  // of colour and depth, multisampled ones included
        GLuint DrawFbo() const { return msFbo ? msFbo : fbo; }
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const MeshBuffers& MeshFor(const Mesh& mesh);
    // The texture's GL name, uploaded or refreshed as needed, at the given detail limit. An
    // upload or refresh binds it to the active unit; the caller binds it for drawing.
    GLuint TextureFor(const Texture& texture, int textureLimit);
    const Target& TargetFor(const RenderTexture& target);
    const Target* FindTarget(std::uint64_t id) const;
    std::size_t TargetCount() const { return targets_.size(); }
    // Resolves a multisampled target into its texture; nothing for a plain one.
    static void Resolve(const Target& t);
    GLuint WhiteTexture(int textureLimit);

    void FlushReleased();
    void Clear();
    // Bytes uploaded or freed since the last call: big changes leave freed memory with the
    // allocator (the driver's copies and the upload buffers), worth handing back.
    std::size_t TakeChurn() { return std::exchange(churn_, 0); }

    // A new vertex array with its vertex and index buffers, all three left bound (the attributes
    // come next); and the freeing of the three.
    static void NewVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo);
    static void DeleteVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo);
    // Points vertex attribute `index` of the bound vertex array at `floats` floats per vertex.
    static void Attribute(GLuint index, GLint floats, GLsizei stride, std::size_t offset);
    // The same for `count` values of another type; `normalized` maps bytes to 0..1 (colours).
    static void Attribute(GLuint index, GLint count, GLenum type, bool normalized, GLsizei stride,
                          std::size_t offset);
    // A new 2D texture, left bound, of one level with linear filtering and clamped edges (the
    // screen's buffers, render targets, atlases); `pixels` may be none.
    static GLuint NewTexture(GLint internalFormat, int width, int height, GLenum format,
                             GLenum type, const void* pixels = nullptr);

private:
    void Released(GpuResources::Kind kind, std::uint64_t id);

    std::unordered_map<std::uint64_t, MeshBuffers> meshes_;
    std::unordered_map<std::uint64_t, TextureObject> textures_;
    std::unordered_map<std::uint64_t, Target> targets_;
    std::vector<std::pair<GpuResources::Kind, std::uint64_t>> released_;
    std::size_t churn_ = 0;
};

}  // namespace engine
