/*
 * Keeps the GL copies of meshes, textures and render targets, made the first time each is asked
 * for and found again by the object's id. Meshes and textures are sent again when their version
 * differs from the copy's, and targets are remade when their size or sample count changes. Freeing
 * takes two steps: the release hook only notes the id, and FlushReleased later deletes the GL
 * objects. Along the way `churn_` adds up the bytes uploaded, allocated and released. Apart from
 * noting ids and FindTarget's lookup, the work here needs the GL context to be current.
 */
#include "platform/sdl/GlResources.h"

#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {
// One vertex as it lies in the vertex buffer: 12 floats, 48 bytes, with the normal at byte 12, the
// uv at 24 and the colour at 32. MeshFor describes this layout to GL as attributes 0 to 3, so a
// change here must be matched there and in the shaders' inputs.
struct PackedVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
};

void DeleteMesh(GlResources::MeshBuffers& m) {
    GlResources::DeleteVertexArray(m.vao, m.vbo, m.ibo);
}
void DeleteTarget(GlResources::Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    if (t.msFbo) {
        glDeleteFramebuffers(1, &t.msFbo);
        glDeleteRenderbuffers(1, &t.msColor);
        glDeleteRenderbuffers(1, &t.msDepth);
        // TargetFor makes the plain buffers anew each time, but these only for more than one
        // sample. Left as they were, the old names would make Resolve and the next DeleteTarget
        // take a plain target for a multisampled one.
        t.msFbo = t.msColor = t.msDepth = 0;
    }
}

// The samples a target asks for, within what the driver offers.
int SupportedSamples(int wanted) {
    // Zero and negative wishes count as one sample, without asking the driver. Otherwise the wish
    // is capped: 16 on a driver that offers 8 gives 8.
    if (wanted <= 1) return 1;
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::max(1, std::min(wanted, static_cast<int>(most)));
}
}  // namespace

GlResources::GlResources() {
    // The hook holds `this`, so this object must stay where it is for as long as the hook is set.
    GpuResources::SetReleaseHook(
        [this](GpuResources::Kind kind, std::uint64_t id) { Released(kind, id); });
}

GlResources::~GlResources() {
    // The hook goes first, so that an object released after this point does not call into a
    // destroyed GlResources.
    GpuResources::SetReleaseHook({});
    Clear();
}

// Makes no GL call: the copies stay whole and usable until FlushReleased runs.
void GlResources::Released(GpuResources::Kind kind, std::uint64_t id) {
    released_.emplace_back(kind, id);
}

// Deletes the copies of all objects noted since the last call. An id without a copy (never drawn,
// or noted twice) is not found in its map and is passed over. What is freed counts towards
// `churn_` just as an upload does.
void GlResources::FlushReleased() {
    for (const auto& [kind, id] : released_) {
        switch (kind) {
            case GpuResources::Kind::Mesh:
                if (auto it = meshes_.find(id); it != meshes_.end()) {
                    churn_ += it->second.bytes;
                    DeleteMesh(it->second);
                    meshes_.erase(it);
                }
                break;
            case GpuResources::Kind::Texture:
                if (auto it = textures_.find(id); it != textures_.end()) {
                    churn_ += it->second.bytes;
                    glDeleteTextures(1, &it->second.id);
                    textures_.erase(it);
                }
                break;
            case GpuResources::Kind::RenderTexture:
                if (auto it = targets_.find(id); it != targets_.end()) {
                    churn_ += it->second.bytes;
                    DeleteTarget(it->second);
                    targets_.erase(it);
                }
                break;
        }
    }
    released_.clear();
}

// Deletes everything at once and forgets the noted ids, whose copies go with the rest. Unlike
// FlushReleased it adds nothing to `churn_`.
void GlResources::Clear() {
    for (auto& [id, m] : meshes_) DeleteMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets_) DeleteTarget(t);
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    released_.clear();
}

// Leaves all three bound, so that the caller can go on with Attribute and glBufferData. The vertex
// array remembers the index buffer bound while it is bound itself, but not the GL_ARRAY_BUFFER
// binding.
void GlResources::NewVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

void GlResources::DeleteVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    // GL ignores the name 0 when deleting, so a second call does no harm, and a zero `vao` tells
    // MeshFor to make new ones.
    vao = vbo = ibo = 0;
}

void GlResources::Attribute(GLuint index, GLint floats, GLsizei stride, std::size_t offset) {
    Attribute(index, floats, GL_FLOAT, false, stride, offset);
}

// Needs the vertex array and its vertex buffer bound, since GL ties the attribute to the
// GL_ARRAY_BUFFER of this moment. The shader gets floats whatever the type; with `normalized`, an
// unsigned byte of 255 arrives as 1.0 rather than 255.0.
void GlResources::Attribute(GLuint index, GLint count, GLenum type, bool normalized, GLsizei stride,
                            std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
}

// Leaves the new texture bound. With null `pixels` the storage is allocated but its contents are
// undefined until something is drawn or uploaded.
GLuint GlResources::NewTexture(GLint internalFormat, int width, int height, GLenum format,
                               GLenum type, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

const GlResources::MeshBuffers& GlResources::MeshFor(const Mesh& mesh) {
    // The first request for an id adds an empty entry, which the code below fills.
    MeshBuffers& m = meshes_[mesh.Id()];
    if (m.version == mesh.Version()) return m;
    if (!m.vao) {
        NewVertexArray(m.vao, m.vbo, m.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        Attribute(0, 3, stride, offsetof(PackedVertex, pos));
        Attribute(1, 3, stride, offsetof(PackedVertex, normal));
        Attribute(2, 2, stride, offsetof(PackedVertex, uv));
        Attribute(3, 4, stride, offsetof(PackedVertex, color));
    } else {
        // The attributes and the index buffer come back with the vertex array. The vertex buffer
        // does not, and the glBufferData below would otherwise go to whichever one was bound last.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    // The positions decide the number of vertices. Where another list is shorter, its missing
    // entries become a normal pointing up, a uv of zero or white; entries beyond the positions are
    // ignored.
    std::vector<PackedVertex> verts(mesh.positions.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // Indices past the vertex list would read outside the buffer: drop those triangles.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Takes whole triangles only: of 7 indices the first 6 are looked at and the last is left out.
    // Adding to `i` rather than subtracting from the size keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < verts.size() && b < verts.size() && c < verts.size()) {
            indices.push_back(a);
            indices.push_back(b);
            indices.push_back(c);
        }
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)),
                 verts.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Unbound so that an index buffer bound later by other code does not replace this mesh's own.
    glBindVertexArray(0);
    // The count after dropping triangles, which can be lower than the mesh's own; drawing with the
    // mesh's count would run past the buffer.
    m.indexCount = static_cast<GLsizei>(indices.size());
    // A quad of 4 vertices and 6 indices takes 4 * 48 + 6 * 4 = 216 bytes.
    m.bytes = verts.size() * sizeof(PackedVertex) + indices.size() * sizeof(std::uint32_t);
    churn_ += m.bytes;
    m.version = mesh.Version();
    return m;
}

GLuint GlResources::TextureFor(const Texture& texture, int textureLimit) {
    TextureObject& t = textures_[texture.Id()];
    const bool mip = texture.HasMipmaps();
    // Up to date: nothing to send, and nothing is bound.
    if (t.id && t.version == texture.Version() &&
        t.baseLevel == (mip ? std::min(textureLimit, t.levels - 1) : 0))
        return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // When only the detail limit has changed, this block is skipped and no pixels are sent again.
    if (t.version != texture.Version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<std::uint8_t> unpacked;  // a packed texture's pixels, for this upload only
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.UploadPixels(unpacked));
        // Counts the levels down to a single texel along the longer side: 256 by 64 halves 8
        // times, which makes 9 levels.
        t.levels = 1;
        if (mip) {
            glGenerateMipmap(GL_TEXTURE_2D);
            int side = std::max(texture.Width(), texture.Height());
            while (side > 1) {
                side /= 2;
                ++t.levels;
            }
        }
        // Filter and wrap are set along with the pixels, so a change to them reaches GL with the
        // texture's next version.
        const bool point = texture.filter == FilterMode::Point;
        const GLint minFilter =
            point ? (mip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                  : (mip ? (texture.filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                    : GL_LINEAR_MIPMAP_NEAREST)
                         : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = texture.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.version = texture.Version();
        // No real level matches -1, so the base level is set again below after each upload.
        t.baseLevel = -1;
        // Four bytes a texel, and a third more for the mip chain, in whole numbers: 256 by 256
        // gives 262144 bytes without mipmaps and 349525 with them.
        t.bytes = static_cast<std::size_t>(texture.Width()) *
                  static_cast<std::size_t>(texture.Height()) * (mip ? 16 : 12) / 3;
        churn_ += t.bytes;
    }
    // The detail limit skips the finest mip levels; textures without mipmaps keep theirs.
    const int base = mip ? std::min(textureLimit, t.levels - 1) : 0;
    if (t.baseLevel != base) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        t.baseLevel = base;
    }
    return t.id;
}

GLuint GlResources::WhiteTexture(int textureLimit) {
    return TextureFor(*Texture::White(), textureLimit);
}

const GlResources::Target& GlResources::TargetFor(const RenderTexture& target) {
    Target& t = targets_[target.Id()];
    // Compared after capping, so that a target asking for more samples than the driver has is not
    // remade on each call.
    const int samples = SupportedSamples(target.antiAliasing);
    if (t.fbo && t.width == target.Width() && t.height == target.Height() && t.samples == samples)
        return t;
    if (t.fbo) {
        // A remade target counts twice, for what goes and for what comes: 100 by 50 pixels going
        // from one sample to four adds 40000 and then 200000 bytes.
        churn_ += t.bytes;
        DeleteTarget(t);
    }
    t.width = target.Width();
    t.height = target.Height();
    t.samples = samples;
    // Four bytes a pixel of colour and of depth, for the plain buffers and each sample.
    t.bytes = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 8u *
              (samples > 1 ? 1u + static_cast<std::size_t>(samples) : 1u);
    churn_ += t.bytes;
    glGenFramebuffers(1, &t.fbo);
    t.color = NewTexture(GL_RGBA8, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A fresh target reads as transparent black until a camera draws into it.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (samples > 1) {
        glGenFramebuffers(1, &t.msFbo);
        glGenRenderbuffers(1, &t.msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, t.width, t.height);
        glGenRenderbuffers(1, &t.msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, t.width,
                                         t.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msDepth);
        // The multisampled buffers start undefined too, and Resolve would copy that over the
        // cleared texture if no camera had drawn yet.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Making a target leaves the window's framebuffer bound, whichever was bound before, so a
    // caller binds the one it draws into after this call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

// Averages the samples into the plain colour texture, which is the one that can be sampled; depth
// is not copied. A target with one sample was drawn straight into that texture and needs nothing.
// Afterwards the scissor test is off and the window's framebuffer is bound.
void GlResources::Resolve(const Target& t) {
    if (!t.msFbo) return;
    // The blit honours the scissor box; the whole picture is resolved.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only looks: unlike TargetFor it makes nothing, and gives null for an id that has no target yet
// or whose target was already flushed.
const GlResources::Target* GlResources::FindTarget(std::uint64_t id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? nullptr : &it->second;
}

}  // namespace engine
