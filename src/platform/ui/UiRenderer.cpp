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
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;  // the glyph atlas's texture holds only its rows in use
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per UiShade, in its order: coverage, RGBA, RGBA in grey, coverage in grey. The
// shade is chosen per batch, so no fragment decides it again.
const char* const kFragmentHead = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
)";
const std::array<const char*, 4> kFragmentBodies = {
    "void main() { frag = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r); }\n",
    "void main() { frag = texture(uTex, vUv) * vColor; }\n",
    "void main() {\n"
    "    vec4 c = texture(uTex, vUv) * vColor;\n"
    "    frag = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);\n"
    "}\n",
    "void main() {\n"
    "    vec4 c = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);\n"
    "    frag = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);\n"
    "}\n",
};

// A vertex buffer with the interface's vertex layout, over the shared quad indices.
struct QuadBuffer {
    GLuint vao = 0, vbo = 0;
    std::uint64_t stamp = 0;  // of the quads it holds
    bool used = false;        // drawn this frame
};

// The interface's GL objects, kept by the OpenGL backend for its life.
struct UiGl : GlContext::Resources {
    static constexpr int kFirstAtlasRows = 256;
    std::array<GlProgram, 4> programs;
    glm::vec2 screen{0.0f};  // the pass's, as Begin gave the programs
    GLuint ebo = 0, atlas = 0, exactSampler = 0;
    int atlasRows = 0;  // the atlas texture's height: a power of two that holds the rows in use
    std::size_t eboQuads = 0;
    bool atlasFresh = false;  // the whole atlas was sent once
    bool valid = false;
    QuadBuffer scratch;  // for meshes drawn on their own
    std::unordered_map<std::uint64_t, QuadBuffer> canvases;

    UiGl() {
        // The plain shades now; the grey ones (for what is switched off) when first drawn.
        for (int shade : {0, 1})
            if (!Ready(shade)) return;
        glGenBuffers(1, &ebo);
        NewBuffer(scratch);
        // Exact batches read the atlas texel for texel: no filtering needed, and cheaper.
        glGenSamplers(1, &exactSampler);
        glSamplerParameteri(exactSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(exactSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(exactSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(exactSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        valid = true;
    }
    ~UiGl() override {
        FreeBuffer(scratch);
        for (auto& [id, b] : canvases) FreeBuffer(b);
        glDeleteBuffers(1, &ebo);
        glDeleteTextures(1, &atlas);
        glDeleteSamplers(1, &exactSampler);
    }
    UiGl(const UiGl&) = delete;
    UiGl& operator=(const UiGl&) = delete;

    bool Valid() const { return valid; }

    // The shade's program, built the first time it is asked for (GlProgram::Ready).
    bool Ready(int shade) {
        GlProgram& p = programs[static_cast<std::size_t>(shade)];
        if (p.Valid()) return true;
        if (!p.Ready("interface", kVertex, [shade] {
                return std::string(kFragmentHead) +
                       kFragmentBodies[static_cast<std::size_t>(shade)];
            }))
            return false;
        // The uniforms a pass sets in Begin, for a program built in the middle of one.
        p.Use();
        p.Set("uScreen", screen);
        p.Set("uTex", 0);
        return true;
    }

    void NewBuffer(QuadBuffer& b) const {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        GlResources::Attribute(0, 2, stride, offsetof(UiVertex, position));
        GlResources::Attribute(1, 2, stride, offsetof(UiVertex, uv));
        GlResources::Attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(UiVertex, color));
        glBindVertexArray(0);
    }
    static void FreeBuffer(QuadBuffer& b) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        b.vao = b.vbo = 0;
    }

    // The atlas's texel rows as texture coordinates of its texture. Both heights are powers of
    // two, so the scaled coordinates are exact.
    glm::vec2 AtlasUvScale() const {
        return {1.0f, static_cast<float>(GlyphAtlas::kSize) / static_cast<float>(atlasRows)};
    }

    // Sends the atlas rows that changed (every row in use the first time): the rows below
    // them are never read. The texture is only as tall as the rows in use need (the driver
    // clears and keeps all of it), and is made taller, and sent whole again, as they grow.
    void UploadAtlas() {
        int first = 0, last = 0;
        const bool dirty = GlyphAtlas::TakeDirtyRows(first, last);
        if (GlyphAtlas::UsedRows() > atlasRows) {  // the first time too: none yet
            int rows = std::max(atlasRows, kFirstAtlasRows);
            while (rows < GlyphAtlas::UsedRows()) rows *= 2;
            glDeleteTextures(1, &atlas);
            atlas =
                GlResources::NewTexture(GL_R8, GlyphAtlas::kSize, rows, GL_RED, GL_UNSIGNED_BYTE);
            atlasRows = rows;
            atlasFresh = false;
        }
        if (!atlasFresh) {
            first = 0;
            last = GlyphAtlas::UsedRows();  // the rows written lie within
            atlasFresh = true;
        } else if (!dirty) {
            return;
        }
        if (last <= first) return;
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
            GlyphAtlas::Pixels() + static_cast<std::ptrdiff_t>(first) * GlyphAtlas::kSize);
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
        // Bound through a vertex array of ours, so no other vertex array's indices change.
        glBindVertexArray(scratch.vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
};

struct Counts {
    std::size_t quads = 0, batches = 0, sentCanvases = 0, sentVertices = 0;
    double sendSeconds = 0.0;
};

Counts& C() {
    static Counts c;
    return c;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Send(QuadBuffer& b, const UiMesh& mesh) {
    const auto& v = mesh.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
                 GL_DYNAMIC_DRAW);
    ++C().sentCanvases;
    C().sentVertices += v.size();
}

// The state the overlay pass starts from: blending on; depth, culling and scissor off.
void Begin(UiGl& g, glm::vec2 screen) {
    g.screen = screen;
    for (GlProgram& p : g.programs) {
        if (!p.Valid()) continue;
        p.Use();
        p.Set("uScreen", screen);
        p.Set("uTex", 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void DrawBatches(UiGl& g, const QuadBuffer& b, const UiMesh& mesh) {
    glBindVertexArray(b.vao);
    int program = -1;
    GLuint texture = 0;
    GLuint sampler = 0;
    bool first = true;
    for (const UiBatch& batch : mesh.Batches()) {
        const int p = static_cast<int>(batch.shade);
        if (!g.Ready(p)) continue;
        const GLuint t = batch.texture ? GlContext::TextureName(*batch.texture) : g.atlas;
        if (first || p != program || t != texture) {
            GlProgram& gp = g.programs[static_cast<std::size_t>(p)];
            if (p != program) gp.Use();
            gp.Set("uUvScale", batch.texture ? glm::vec2(1.0f) : g.AtlasUvScale());
        }
        program = p;
        if (first || t != texture) glBindTexture(GL_TEXTURE_2D, t);
        texture = t;
        const GLuint s = batch.exact && !batch.texture ? g.exactSampler : 0;
        if (first || s != sampler) glBindSampler(0, s);
        sampler = s;
        first = false;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(GLuint)));
    }
    C().quads += mesh.QuadCount();
    C().batches += mesh.Batches().size();
}

void End() {
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace

KORVANE_REGISTER_RESET(UiRenderer) {
    C() = Counts{};
}

void UiRenderer::DrawFrame() {
    static std::vector<UiCanvasQuads> canvases;
    UiSystem::BuildCanvases(canvases);
    UiGl* g = GlContext::Keep<UiGl>();
    if (!g || !g->Valid()) return;
    C() = Counts{};
    if (canvases.empty() && g->canvases.empty()) return;  // no interface on screen
    const double start = ThreadSeconds();
    g->UploadAtlas();
    Begin(*g, UiSystem::ScreenSize());
    for (auto& [id, b] : g->canvases) b.used = false;
    for (const UiCanvasQuads& c : canvases) {
        QuadBuffer& b = g->canvases[c.canvas];
        if (!b.vao) g->NewBuffer(b);
        b.used = true;
        if (c.mesh->Vertices().empty()) continue;
        if (b.stamp != c.stamp) {
            Send(b, *c.mesh);
            b.stamp = c.stamp;
        }
        g->EnsureIndices(c.mesh->QuadCount());
        DrawBatches(*g, b, *c.mesh);
    }
    // The buffers of canvases gone or hidden go with them.
    for (auto it = g->canvases.begin(); it != g->canvases.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        UiGl::FreeBuffer(it->second);
        it = g->canvases.erase(it);
    }
    End();
    C().sendSeconds = ThreadSeconds() - start;
}

void UiRenderer::Draw(const UiMesh& mesh, glm::vec2 screen) {
    UiGl* g = GlContext::Keep<UiGl>();
    if (!g || !g->Valid()) return;
    C() = Counts{};
    const double start = ThreadSeconds();
    g->UploadAtlas();
    if (!mesh.Vertices().empty()) {
        Begin(*g, screen);
        Send(g->scratch, mesh);
        g->EnsureIndices(mesh.QuadCount());
        DrawBatches(*g, g->scratch, mesh);
        End();
    }
    C().sendSeconds = ThreadSeconds() - start;
}

std::size_t UiRenderer::LastQuadCount() {
    return C().quads;
}

std::size_t UiRenderer::LastBatchCount() {
    return C().batches;
}

std::size_t UiRenderer::LastSentCanvasCount() {
    return C().sentCanvases;
}

std::size_t UiRenderer::LastSentVertexCount() {
    return C().sentVertices;
}

double UiRenderer::LastSendSeconds() {
    return C().sendSeconds;
}

}  // namespace engine
