#include "assets/models/BattleScene.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sdl/App.h"
#include "platform/sdl/GlDevice.h"
#include "platform/sdl/GlProgram.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

void FreshWorld() {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident memory of this process in MB (VmRSS).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

std::filesystem::path ScreenshotDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
}

// The reference: the same draw items as the engine's frame, drawn straight into the window in
// one pass with one light, no shadows, no bloom and nothing after it. Its own buffers,
// textures and a single small shader, so that it costs what the geometry itself costs.
class OnePassReference {
public:
    bool Init() {
        static const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uUVTransform;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vNormal = mat3(uModel) * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";
        static const char* fs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
void main() {
    vec4 albedo = uColor * texture(uTex, vUV) * vColor;
    vec3 light = vec3(1.0);
    if (uLit == 1) light = uAmbient + uLightColor * max(dot(normalize(vNormal), -uLightDir), 0.0);
    oColor = vec4(albedo.rgb * light, albedo.a);
}
)";
        if (!program_.Build("reference", vs, fs)) return false;
        glGenVertexArrays(1, &dynVao_);
        glGenBuffers(1, &dynVbo_);
        glGenBuffers(1, &dynIbo_);
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
        const auto stride = static_cast<GLsizei>(sizeof(engine::DynamicVertex));
        Attribute(0, 3, stride, offsetof(engine::DynamicVertex, position));
        Attribute(2, 2, stride, offsetof(engine::DynamicVertex, uv));
        Attribute(3, 4, stride, offsetof(engine::DynamicVertex, color));
        glBindVertexArray(0);
        return true;
    }

    ~OnePassReference() {
        for (auto& [id, m] : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
        glDeleteVertexArrays(1, &dynVao_);
        glDeleteBuffers(1, &dynVbo_);
        glDeleteBuffers(1, &dynIbo_);
    }

    void Draw(const engine::FramePlan& plan) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, plan.width, plan.height);
        glDisable(GL_SCISSOR_TEST);
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        for (const engine::CameraPass& pass : plan.passes) {
            if (pass.target) continue;
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            program_.Use();
            program_.Set("uViewProj", pass.projection * pass.view);
            program_.Set("uTex", 0);
            program_.Set("uAmbient", glm::vec3(plan.ambient));
            const engine::LightData light =
                pass.lights.empty() ? engine::LightData{} : pass.lights.front();
            program_.Set("uLightDir", glm::normalize(light.direction));
            program_.Set("uLightColor", light.color);
            if (!pass.list.indices.empty()) {
                glBindVertexArray(dynVao_);
                glBufferData(GL_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(pass.list.vertices.size() *
                                                     sizeof(engine::DynamicVertex)),
                             pass.list.vertices.data(), GL_STREAM_DRAW);
                glBufferData(
                    GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(pass.list.indices.size() * sizeof(std::uint32_t)),
                    pass.list.indices.data(), GL_STREAM_DRAW);
            }
            for (const engine::DrawItem& item : pass.list.opaque) DrawItem(item);
            for (const engine::DrawItem& item : pass.list.transparent) DrawItem(item);
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

private:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };

    static void Attribute(GLuint index, GLint n, GLsizei stride, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    }

    const MeshBuffers& MeshFor(const engine::Mesh& mesh) {
        MeshBuffers& m = meshes_[mesh.Id()];
        if (m.vao) return m;
        std::vector<float> v;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec3 p = mesh.positions[i];
            const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(12 * sizeof(float));
        Attribute(0, 3, stride, 0);
        Attribute(1, 3, stride, 3 * sizeof(float));
        Attribute(2, 2, stride, 6 * sizeof(float));
        Attribute(3, 4, stride, 8 * sizeof(float));
        m.count = static_cast<GLsizei>(mesh.indices.size());
        return m;
    }

    GLuint TextureFor(const engine::Texture* texture) {
        if (!texture) texture = engine::Texture::White().get();
        GLuint& t = textures_[texture->Id()];
        if (t) return t;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        const bool mip = texture->HasMipmaps();
        if (mip) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return t;
    }

    void DrawItem(const engine::DrawItem& item) {
        const engine::Material& mat = *item.material;
        if (mat.blend == engine::BlendMode::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA,
                        mat.blend == engine::BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(mat.depthWrite ? GL_TRUE : GL_FALSE);
        }
        if (mat.cullBackFaces)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        const bool lit =
            mat.shader == engine::ShaderKind::Lit || mat.shader == engine::ShaderKind::Painted;
        program_.Set("uModel", item.model);
        program_.Set("uUVTransform", glm::vec4(mat.MainTextureScale(), mat.MainTextureOffset()));
        program_.Set("uColor", mat.shader == engine::ShaderKind::Painted ? mat.GetColor("_Color1")
                                                                         : mat.Color());
        program_.Set("uLit", lit ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      TextureFor(item.texture ? item.texture : mat.MainTexture().get()));
        if (item.mesh) {
            const MeshBuffers& m = MeshFor(*item.mesh);
            glBindVertexArray(m.vao);
            glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        } else {
            glBindVertexArray(dynVao_);
            glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(item.firstIndex) *
                                                   sizeof(std::uint32_t)));
        }
    }

    engine::GlProgram program_;
    std::unordered_map<std::uint64_t, MeshBuffers> meshes_;
    std::unordered_map<std::uint64_t, GLuint> textures_;
    GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
};

bool OpenBackend(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    FreshWorld();
    if (!engine::App::Open({"Korvane benchmark", 1280, 720})) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    engine::Screen::SetDrawableSize(1280, 720);
    auto device = engine::GlDevice::Create();
    if (!device) {
        state.SkipWithError("the OpenGL backend does not start");
        return false;
    }
    engine::Graphics::SetDevice(std::move(device));
    return true;
}

// The battle-sized scene at 1280 x 720 (SDL's offscreen driver; Mesa's software renderer
// here), drawn two ways in the same run, frame about frame:
// - "full": the engine's frame at the default quality (shadows, bloom), the manual time;
// - "bare": the reference above, the same geometry in one pass with one light.
// Each frame is waited for (glFinish). Counters: the medians of both, their ratio, the full
// frame's split by stage (timed between glFinish calls in extra frames, so they do not slow
// the measured ones), our own CPU time (building the frame plan, the CPU's work on the bloom's
// glow, and issuing the frame's GL calls, an upper bound that includes the driver's own front
// end and its waits), the frame's draw calls and
// GL state changes, whether the shadow map was drawn in a steady frame (and with how many
// casters, whether the still casters came from their kept layer and how many of the map's
// texels were copied back from it, and whether the frame waited for the map before the pass
// that reads it), whether the screen's picture was kept from the frame before (still: the
// scene is not drawn again, only copied into the window) and how many of its pixels the cameras
// drew again (moving: the part round the mech and its shadow), whether the bloom's glow
// was blurred by the CPU (as with a software renderer), and resident memory.
// With Motion::Mech one mech turns a little every frame, so the shadow map must follow; with
// Motion::Camera the camera sways by a hair every frame, so that the whole picture is drawn
// again (as while the player pans the view) with the shadow map kept; with Motion::TwoMechs
// two mechs far apart turn (as the mechs' idle sway moves several at once), each giving a box
// of its own to draw again.
enum class Motion { None, Mech, Camera, TwoMechs };
void RunBattleScene(benchmark::State& state, Motion motion) {
    const bool moving = motion == Motion::Mech || motion == Motion::TwoMechs;
    if (!OpenBackend(state)) return;
    auto* device = engine::GlDevice::Current();
    const battle_scene::Scene scene = battle_scene::Build();
    engine::Graphics::RenderFrame();  // uploads meshes and textures, compiles the shaders
    glFinish();
    OnePassReference reference;
    if (!reference.Init()) {
        state.SkipWithError("the reference shader does not build");
        return;
    }
    engine::FramePlan plan;
    engine::FramePlanner::Build(plan);
    reference.Draw(plan);  // its uploads
    glFinish();
    const std::filesystem::path dir = ScreenshotDir();
    std::filesystem::create_directories(dir);
    engine::Graphics::SaveScreenshot(dir / "bench_battle_bare.png");
    engine::Graphics::RenderFrame();
    glFinish();
    engine::Graphics::SaveScreenshot(dir / "bench_battle_full.png");

    engine::Transform& turning = scene.mechs[0]->GetTransform();
    engine::Transform& far = scene.mechs[9]->GetTransform();
    const glm::quat farStart = far.Rotation();
    engine::Transform& eye = scene.camera->GetTransform();
    const glm::vec3 eyeAt = eye.Position();
    int frame = 0;
    const auto sway = [&] {
        if (motion != Motion::Camera) return;
        eye.SetPosition(eyeAt + glm::vec3((++frame % 2) ? 0.001f : -0.001f, 0.0f, 0.0f));
    };
    float yaw = 0.0f;
    std::vector<double> full, bare, planMs, submitMs, glowMs;
    engine::GlDevice::FrameStats steady;
    for (auto _ : state) {
        sway();
        if (moving) {
            yaw += 1.0f;
            turning.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            if (motion == Motion::TwoMechs)
                far.SetRotation(farStart * glm::angleAxis(glm::radians(-yaw), glm::vec3(0, 1, 0)));
        }
        double t0 = NowMs();
        engine::FramePlanner::Build(plan);
        double t1 = NowMs();
        engine::Graphics::Device().Draw(plan);
        double t2 = NowMs();
        glFinish();
        double t3 = NowMs();
        full.push_back(t3 - t0);
        planMs.push_back(t1 - t0);
        submitMs.push_back(t2 - t1);
        state.SetIterationTime((t3 - t0) / 1000.0);
        steady = device->LastFrame();
        glowMs.push_back(steady.glowCpuMs);

        t0 = NowMs();
        reference.Draw(plan);
        glFinish();
        bare.push_back(NowMs() - t0);
    }
    std::vector<double> shadowMs, sceneMs, postMs;
    device->SetPassTiming(true);
    for (int i = 0; i < 7; ++i) {
        sway();
        if (moving) {
            yaw += 1.0f;
            turning.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            if (motion == Motion::TwoMechs)
                far.SetRotation(farStart * glm::angleAxis(glm::radians(-yaw), glm::vec3(0, 1, 0)));
        }
        engine::FramePlanner::Build(plan);
        engine::Graphics::Device().Draw(plan);
        const engine::GlDevice::FrameStats& s = device->LastFrame();
        shadowMs.push_back(s.shadowMs);
        sceneMs.push_back(s.sceneMs);
        postMs.push_back(s.postMs);
    }
    device->SetPassTiming(false);

    const double fullMs = Median(full), bareMs = Median(bare);
    state.counters["full_ms"] = fullMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0.0 ? fullMs / bareMs : 0.0;
    state.counters["shadow_ms"] = Median(shadowMs);
    state.counters["scene_ms"] = Median(sceneMs);
    state.counters["post_ms"] = Median(postMs);
    state.counters["plan_ms"] = Median(planMs);
    state.counters["submit_ms"] = Median(submitMs);
    state.counters["glow_cpu_ms"] = Median(glowMs);
    state.counters["draws"] = steady.drawCalls;
    state.counters["states"] = steady.stateChanges;
    state.counters["shadow_drawn"] = steady.shadowMapDrawn ? 1 : 0;
    state.counters["shadow_draws"] = steady.shadowCasterDraws;
    state.counters["shadow_layer"] = steady.shadowLayerCopied ? 1 : 0;
    state.counters["shadow_copied"] = steady.shadowTexelsCopied;
    state.counters["shadow_waited"] = steady.shadowMapWaited ? 1 : 0;
    state.counters["screen_kept"] = steady.screenKept ? 1 : 0;
    state.counters["screen_drawn"] = steady.screenPixelsDrawn;
    state.counters["part_boxes"] = steady.partBoxes;
    state.counters["glow_cpu"] = device->PostProcess().GlowOnCpu() ? 1 : 0;
    state.counters["rss_mb"] = ResidentMb();
    malloc_trim(0);
    state.counters["rss_trim_mb"] = ResidentMb();
    engine::World::Clear();
    engine::Graphics::SetDevice(nullptr);
}

void BM_BattleScene(benchmark::State& state) {
    RunBattleScene(state, Motion::None);
}
BENCHMARK(BM_BattleScene)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BattleSceneMoving(benchmark::State& state) {
    RunBattleScene(state, Motion::Mech);
}
BENCHMARK(BM_BattleSceneMoving)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BattleSceneTwoMoving(benchmark::State& state) {
    RunBattleScene(state, Motion::TwoMechs);
}
BENCHMARK(BM_BattleSceneTwoMoving)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BattleSceneCameraSway(benchmark::State& state) {
    RunBattleScene(state, Motion::Camera);
}
BENCHMARK(BM_BattleSceneCameraSway)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 10,000 ray casts against the colliders of the same scene: per iteration 5,000 picking rays
// from the camera through points of the grid and 5,000 sight rays between tiles (every hit,
// all layers but the tiles), as fog of war casts them.
void BM_TenThousandRayCasts(benchmark::State& state) {
    FreshWorld();
    const battle_scene::Scene scene = battle_scene::Build();
    const auto& tiles = scene.tilePositions;
    const glm::vec3 eye = scene.camera->GetTransform().Position();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5000; ++i) {
            const glm::vec3 target = tiles[static_cast<std::size_t>(i * 7) % tiles.size()] +
                                     glm::vec3(0.1f * static_cast<float>(i % 5), 0.0f, 0.0f);
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(eye, target - eye, &hit, engine::Physics::kInfinity,
                                             engine::LayerMask::Of({28, 25}))
                        ? 1
                        : 0;
            const glm::vec3 from =
                tiles[static_cast<std::size_t>(i) % tiles.size()] + glm::vec3(0, 0.1f, 0);
            const glm::vec3 to =
                tiles[static_cast<std::size_t>(i * 13 + 5) % tiles.size()] + glm::vec3(0, 0.1f, 0);
            const float length = glm::distance(from, to) - 1.25f;
            hits += static_cast<int>(
                engine::Physics::RaycastAll(from, to - from, length, ~engine::LayerMask::Of(28))
                    .size());
        }
    }
    benchmark::DoNotOptimize(hits);
    engine::World::Clear();
}
BENCHMARK(BM_TenThousandRayCasts)->Unit(benchmark::kMillisecond);

}  // namespace
