#include "platform/ui/UiRenderer.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/sdl/App.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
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

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uShade;
out vec4 frag;
void main() {
    if (uShade == 0) {
        frag = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
    } else {
        vec4 t = texture(uTex, vUv);
        if (uShade == 2) t.rgb = vec3(dot(t.rgb, vec3(0.299, 0.587, 0.114)));
        frag = t * vColor;
    }
}
)";

struct Gl {
    SDL_GLContext context = nullptr;
    GLuint program = 0;
    GLint uScreen = -1, uTex = -1, uShade = -1;
    GLuint vao = 0, vbo = 0, ebo = 0, atlas = 0;
    std::size_t eboQuads = 0;
    bool atlasFresh = false;
    std::size_t quads = 0, batches = 0;
};

Gl& G() {
    static Gl g;
    return g;
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("interface shader: ") + log);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    const GLuint p = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vs);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) Log::Error("interface shader program does not link");
    return p;
}

void MakeTexture(GLuint& tex, GLint internal, int w, int h, GLenum format) {
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The GL objects of the current context; a new context (the old one and its objects are gone)
// gets new ones.
bool Prepare() {
    Gl& g = G();
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (g.context == current) return true;
    g = Gl{};
    g.context = current;
    g.program = Link(kVertex, kFragment);
    g.uScreen = glGetUniformLocation(g.program, "uScreen");
    g.uTex = glGetUniformLocation(g.program, "uTex");
    g.uShade = glGetUniformLocation(g.program, "uShade");
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    MakeTexture(g.atlas, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED);
    g.atlasFresh = false;
    return true;
}

void UploadAtlas() {
    Gl& g = G();
    int first = 0, last = GlyphAtlas::kSize;
    const bool dirty = GlyphAtlas::TakeDirtyRows(first, last);
    if (g.atlasFresh && !dirty) return;
    if (!g.atlasFresh) {
        first = 0;
        last = GlyphAtlas::kSize;
        g.atlasFresh = true;
    }
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
        GlyphAtlas::Pixels().data() + static_cast<std::ptrdiff_t>(first) * GlyphAtlas::kSize);
}

}  // namespace

KORVANE_REGISTER_RESET(UiRenderer) {
    // The atlas starts over with each fresh program, so it is sent whole again.
    G().atlasFresh = false;
    G().quads = G().batches = 0;
}

bool UiRenderer::Available() {
    return App::IsOpen() && SDL_GL_GetCurrentContext() != nullptr;
}

void UiRenderer::DrawFrame() {
    const glm::vec2 screen = UiSystem::ScreenSize();
    static UiMesh mesh;
    UiSystem::BuildMesh(mesh);
    Draw(mesh, screen);
}

void UiRenderer::Draw(const UiMesh& mesh, glm::vec2 screen) {
    if (!Prepare()) return;
    Gl& g = G();
    g.quads = mesh.QuadCount();
    g.batches = mesh.Batches().size();
    UploadAtlas();
    if (mesh.Vertices().empty()) return;

    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.program);
    glUniform2f(g.uScreen, screen.x, screen.y);
    glUniform1i(g.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const auto& v = mesh.Vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
                 GL_STREAM_DRAW);
    if (g.eboQuads < mesh.QuadCount()) {
        // Two triangles per quad over its four corners, for as many quads as drawn so far.
        g.eboQuads = std::max<std::size_t>(mesh.QuadCount(), g.eboQuads * 2);
        std::vector<GLuint> indices;
        indices.reserve(g.eboQuads * 6);
        for (std::size_t q = 0; q < g.eboQuads; ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    for (const UiBatch& b : mesh.Batches()) {
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : g.atlas);
        glUniform1i(g.uShade, static_cast<int>(b.shade));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

std::size_t UiRenderer::LastQuadCount() {
    return G().quads;
}

std::size_t UiRenderer::LastBatchCount() {
    return G().batches;
}

}  // namespace engine
