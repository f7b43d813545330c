#include "platform/ui/UiRenderer.h"

#include "platform/Reset.h"
#include "platform/render/Texture.h"
#include "platform/sdl/GlContext.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlResources.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uShade follows UiShade: 0 coverage, 1 RGBA, 2 RGBA in grey, 3 coverage in grey.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uShade;
out vec4 frag;
void main() {
    vec4 c;
    if (uShade == 0 || uShade == 3)
        c = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
    else
        c = texture(uTex, vUv) * vColor;
    if (uShade >= 2) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    frag = c;
}
)";

// The interface's GL objects, kept by the OpenGL backend for its life.
struct UiGl : GlContext::Resources {
    GlProgram program;
    GLuint vao = 0, vbo = 0, ebo = 0, atlas = 0;
    std::size_t eboQuads = 0;
    bool atlasFresh = false;  // the whole atlas was sent once

    UiGl() {
        if (!program.Build("interface", kVertex, kFragment)) return;
        GlResources::NewVertexArray(vao, vbo, ebo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        GlResources::Attribute(0, 2, stride, offsetof(UiVertex, position));
        GlResources::Attribute(1, 2, stride, offsetof(UiVertex, uv));
        GlResources::Attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(UiVertex, color));
        glBindVertexArray(0);
        atlas = GlResources::NewTexture(GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED,
                                        GL_UNSIGNED_BYTE);
    }
    ~UiGl() override {
        GlResources::DeleteVertexArray(vao, vbo, ebo);
        glDeleteTextures(1, &atlas);
    }
    UiGl(const UiGl&) = delete;
    UiGl& operator=(const UiGl&) = delete;

    bool Valid() const { return program.Valid(); }

    // Sends the atlas rows that changed (all of it the first time).
    void UploadAtlas() {
        int first = 0, last = GlyphAtlas::kSize;
        const bool dirty = GlyphAtlas::TakeDirtyRows(first, last);
        if (atlasFresh && !dirty) return;
        if (!atlasFresh) {
            first = 0;
            last = GlyphAtlas::kSize;
            atlasFresh = true;
        }
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
            GlyphAtlas::Pixels().data() + static_cast<std::ptrdiff_t>(first) * GlyphAtlas::kSize);
    }

    // Two triangles per quad over its four corners, for at least `quads` quads.
    void EnsureIndices(std::size_t quads) {
        if (eboQuads >= quads) return;
        eboQuads = std::max<std::size_t>(quads, eboQuads * 2);
        std::vector<GLuint> indices;
        indices.reserve(eboQuads * 6);
        for (std::size_t q = 0; q < eboQuads; ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
};

struct Counts {
    std::size_t quads = 0, batches = 0;
    double sendSeconds = 0.0;
};

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Counts& C() {
    static Counts c;
    return c;
}

}  // namespace

KORVANE_REGISTER_RESET(UiRenderer) {
    C() = Counts{};
}

void UiRenderer::DrawFrame() {
    static UiMesh mesh;
    UiSystem::BuildMesh(mesh);
    Draw(mesh, UiSystem::ScreenSize());
    mesh.Clear();  // it points at the sprites' textures, which may go before the next frame
}

void UiRenderer::Draw(const UiMesh& mesh, glm::vec2 screen) {
    UiGl* g = GlContext::Keep<UiGl>();
    if (!g || !g->Valid()) return;
    C().quads = mesh.QuadCount();
    C().batches = mesh.Batches().size();
    const double start = ThreadSeconds();
    g->UploadAtlas();
    if (mesh.Vertices().empty()) {
        C().sendSeconds = ThreadSeconds() - start;
        return;
    }

    // The overlay pass starts with blending on and depth, culling and scissor off.
    g->program.Use();
    g->program.Set("uScreen", screen);
    g->program.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    const auto& v = mesh.Vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
                 GL_STREAM_DRAW);
    g->EnsureIndices(mesh.QuadCount());
    for (const UiBatch& b : mesh.Batches()) {
        const GLuint texture = b.texture ? GlContext::TextureName(*b.texture) : g->atlas;
        glBindTexture(GL_TEXTURE_2D, texture);
        g->program.Set("uShade", static_cast<int>(b.shade));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    glUseProgram(0);
    C().sendSeconds = ThreadSeconds() - start;
}

std::size_t UiRenderer::LastQuadCount() {
    return C().quads;
}

std::size_t UiRenderer::LastBatchCount() {
    return C().batches;
}

double UiRenderer::LastSendSeconds() {
    return C().sendSeconds;
}

}  // namespace engine
