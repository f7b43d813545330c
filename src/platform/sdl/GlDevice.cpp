#include "platform/sdl/GlDevice.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sdl/GlShaderSource.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {
namespace {
enum ProgramSlot { kLit = 0, kUnlit = 1, kShield = 2 };

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int SlotOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Painted:
            return kLit;
        case ShaderKind::Unlit:
            return kUnlit;
        case ShaderKind::Shield:
            return kShield;
    }
    return kLit;
}

void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Colour blends by alpha; the target's alpha gathers coverage (icons need it).
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}
}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create() {
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (!device->Init()) return nullptr;
    return device;
}

GlDevice* GlDevice::Current() {
    return dynamic_cast<GlDevice*>(&Graphics::Device());
}

bool GlDevice::Init() {
    auto surface = [](const char* body) {
        return std::string(GlShaderSource::kSurfaceInputs) + body;
    };
    const bool ok =
        lit_.Build("lit", GlShaderSource::kSurfaceVertex,
                   surface(GlShaderSource::kLitFragment).c_str()) &&
        unlit_.Build("unlit", GlShaderSource::kSurfaceVertex,
                     surface(GlShaderSource::kUnlitFragment).c_str()) &&
        shield_.Build("shield", GlShaderSource::kSurfaceVertex,
                      surface(GlShaderSource::kShieldFragment).c_str()) &&
        depth_.Build("depth", GlShaderSource::kDepthVertex, GlShaderSource::kDepthFragment);
    if (!ok) return false;
    post_ = std::make_unique<GlPostProcess>();
    if (!post_->Valid()) return false;

    GlResources::NewVertexArray(dynVao_, dynVbo_, dynIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    GlResources::Attribute(0, 3, stride, offsetof(DynamicVertex, position));
    GlResources::Attribute(2, 2, stride, offsetof(DynamicVertex, uv));
    GlResources::Attribute(3, 4, stride, offsetof(DynamicVertex, color));
    glBindVertexArray(0);

    // The shadow map starts as 1 x 1 "nothing in shadow", so the lit shader can always sample.
    const float far = 1.0f;
    shadowTex_ =
        GlResources::NewTexture(GL_DEPTH_COMPONENT24, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    shadowSize_ = 1;
    return true;
}

GlDevice::~GlDevice() {
    kept_.clear();  // the overlays' objects first: they may use the device's
    resources_.Clear();
    post_.reset();
    GlResources::DeleteVertexArray(dynVao_, dynVbo_, dynIbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
}

GlContext::Resources& GlDevice::Kept(
    std::type_index type, const std::function<std::unique_ptr<GlContext::Resources>()>& make) {
    std::unique_ptr<GlContext::Resources>& slot = kept_[type];
    if (!slot) slot = make();
    return *slot;
}

GLuint GlDevice::TextureName(const Texture& texture) {
    return resources_.TextureFor(texture, 0);
}

void GlDevice::Mark(double& into) {
    if (!passTiming_) return;
    glFinish();
    const double now = NowMs();
    into += now - markTime_;
    markTime_ = now;
}

void GlDevice::Draw(const FramePlan& plan) {
    stats_ = FrameStats{};
    if (passTiming_) {
        glFinish();
        markTime_ = NowMs();
    }
    resources_.FlushReleased();
    const bool anyScreen = std::any_of(plan.passes.begin(), plan.passes.end(),
                                       [](const CameraPass& p) { return p.target == nullptr; });
    if (anyScreen)
        post_->Prepare(std::max(1, plan.width), std::max(1, plan.height), plan.antiAliasing);
    glFrontFace(GL_CW);  // front faces run clockwise on screen
    for (const CameraPass& pass : plan.passes) DrawPass(pass, plan);
    glDisable(GL_SCISSOR_TEST);
    if (anyScreen) {
        post_->Finish(plan);
        stats_.drawCalls += post_->DrawCalls();
        Mark(stats_.postMs);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, plan.width, plan.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GlDevice::DrawShadowMap(const CameraPass& pass, int size) {
    if (shadowSize_ != size) {
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    depth_.Set("uLightViewProj", pass.shadowViewProj);
    for (const DrawItem& item : pass.shadowCasters) {
        const GlResources::MeshBuffers& m = resources_.MeshFor(*item.mesh);
        if (m.indexCount == 0) continue;
        depth_.Set("uModel", item.model);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.stateChanges += 1;
        ++stats_.drawCalls;
        ++stats_.shadowCasterDraws;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.shadowMapDrawn = true;
}

void GlDevice::UploadDynamic(const CameraPass& pass) {
    if (pass.list.indices.empty()) return;
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.list.vertices.size() * sizeof(DynamicVertex)),
                 pass.list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.list.indices.size() * sizeof(std::uint32_t)),
                 pass.list.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GlDevice::PrepareProgram(GlProgram& program, const CameraPass& pass, const FramePlan& plan) {
    program.Use();
    const int slot = &program == &lit_ ? kLit : &program == &unlit_ ? kUnlit : kShield;
    if (preparedStamp_[slot] == passStamp_) return;
    preparedStamp_[slot] = passStamp_;
    appliedLights_[slot] = -1;
    program.Set("uViewProj", pass.projection * pass.view);
    program.Set("uCameraPos", pass.position);
    program.Set("uMainTex", 0);
    if (slot == kLit) {
        program.Set("uShadowMap", 1);
        program.Set("uAmbient", glm::vec3(plan.ambient));
        program.Set("uShadowViewProj", pass.shadowViewProj);
        program.Set("uShadowMode", static_cast<int>(pass.shadowMode));
        program.Set("uShadowStrength", pass.shadowStrength);
        program.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, shadowSize_)));
    }
}

void GlDevice::ApplyLights(GlProgram& program, const CameraPass& pass, int layer) {
    // Only the lights whose layer set holds this renderer's layer shine on it.
    int mask = 0;
    for (std::size_t i = 0; i < pass.lights.size(); ++i)
        if (LayerMask::Contains(pass.lights[i].cullingMask, layer)) mask |= 1 << i;
    if (appliedLights_[kLit] == mask) return;
    appliedLights_[kLit] = mask;
    glm::vec3 dirs[4], colors[4];
    int count = 0, shadowIndex = -1;
    for (std::size_t i = 0; i < pass.lights.size(); ++i) {
        if (!(mask & (1 << i))) continue;
        if (pass.lights[i].castsShadows && pass.shadows) shadowIndex = count;
        dirs[count] = glm::normalize(pass.lights[i].direction);
        colors[count] = pass.lights[i].color;
        ++count;
    }
    program.Set("uLightCount", count);
    if (count > 0) {
        program.SetArray("uLightDir", dirs, count);
        program.SetArray("uLightColor", colors, count);
    }
    program.Set("uShadowLight", shadowIndex);
}

void GlDevice::DrawItemNow(const DrawItem& item, const CameraPass& pass, const FramePlan& plan) {
    const Material& mat = *item.material;
    const int slot = SlotOf(mat.shader);
    GlProgram& program = slot == kLit ? lit_ : slot == kUnlit ? unlit_ : shield_;
    PrepareProgram(program, pass, plan);
    ApplyBlend(mat.blend);
    glDepthMask(mat.blend == BlendMode::Opaque || mat.depthWrite ? GL_TRUE : GL_FALSE);
    if (mat.cullBackFaces)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);

    program.Set("uModel", item.model);
    program.Set("uNormalMat", glm::inverseTranspose(glm::mat3(item.model)));
    const glm::vec2 scale = mat.MainTextureScale();
    const glm::vec2 offset = mat.MainTextureOffset();
    program.Set("uUVTransform", glm::vec4(scale, offset));
    program.Set("uColor", mat.Color());
    if (slot == kLit) {
        ApplyLights(program, pass, item.renderer->GetObject().Layer());
        const bool painted = mat.shader == ShaderKind::Painted;
        program.Set("uPainted", painted ? 1 : 0);
        program.Set("uSpecular", painted ? 0.35f : 0.15f);
        program.Set("uEmission", mat.GetColor("_EmissionColor") *
                                     (mat.HasColor("_EmissionColor") ? 1.0f : 0.0f));
        if (painted) {
            program.Set("uColor1", mat.GetColor("_Color1"));
            program.Set("uColor2", mat.GetColor("_Color2"));
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
    } else if (slot == kUnlit) {
        program.Set("uTint", mat.GetColor("_TintColor"));
    } else {
        program.Set("uAllPower", mat.GetFloat("_AllPower"));
        program.Set("uInnerPower", mat.GetFloat("_InnerColorPower"));
    }
    glActiveTexture(GL_TEXTURE0);
    const Texture* tex = item.texture ? item.texture : mat.MainTexture().get();
    glBindTexture(GL_TEXTURE_2D, tex ? resources_.TextureFor(*tex, plan.textureLimit)
                                     : resources_.WhiteTexture(plan.textureLimit));

    stats_.stateChanges += slot == kLit ? 7 : 6;
    ++stats_.drawCalls;
    if (item.mesh) {
        const GlResources::MeshBuffers& m = resources_.MeshFor(*item.mesh);
        if (m.indexCount == 0) return;
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        glBindVertexArray(dynVao_);
        glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(item.firstIndex) *
                                               sizeof(std::uint32_t)));
    }
}

void GlDevice::DrawPass(const CameraPass& pass, const FramePlan& plan) {
    ++passStamp_;
    if (pass.shadows) {
        DrawShadowMap(pass, plan.shadowResolution);
        Mark(stats_.shadowMs);
    }
    const GLuint fbo =
        pass.target ? resources_.TargetFor(*pass.target).fbo : post_->SceneFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const glm::ivec4 r(pass.pixelRect);
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (pass.clear == Camera::Clear::Color) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == Camera::Clear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    UploadDynamic(pass);
    for (const DrawItem& item : pass.list.opaque) DrawItemNow(item, pass, plan);
    for (const DrawItem& item : pass.list.transparent) DrawItemNow(item, pass, plan);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Mark(stats_.sceneMs);
}

void GlDevice::BeginOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::EndOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlDevice::ReadPixels(const RenderTexture* target, int x, int y, int width,
                                               int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, width)) *
                                      static_cast<std::size_t>(std::max(0, height)) * 4,
                                  0);
    if (width <= 0 || height <= 0) return out;
    int tw = 0, th = 0;
    if (target) {
        const GlResources::Target* t = resources_.FindTarget(target->Id());
        if (!t) return out;  // never drawn into: transparent black
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
        tw = t->width;
        th = t->height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        tw = Screen::Width();
        th = Screen::Height();
    }
    // Only the part of the rectangle inside the target is read.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(tw, x + width), y1 = std::min(th, y + height);
    if (x1 > x0 && y1 > y0) {
        std::vector<std::uint8_t> part(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
        for (int row = y0; row < y1; ++row)
            std::copy_n(
                part.begin() + static_cast<std::ptrdiff_t>((row - y0) * (x1 - x0) * 4),
                (x1 - x0) * 4,
                out.begin() + static_cast<std::ptrdiff_t>(((row - y) * width + (x0 - x)) * 4));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

}  // namespace engine
