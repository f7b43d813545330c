#pragma once

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class RenderTexture;

// One directional light as the shaders see it.
struct LightData {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 color{1.0f};                   // colour times intensity
    std::uint32_t cullingMask = LayerMask::kEverything;
    bool castsShadows = false;
};

// Everything one camera draws this frame.
struct CameraPass {
    Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // none: the screen
    glm::vec4 pixelRect{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    Camera::Clear clear = Camera::Clear::Color;
    glm::vec4 background{0.0f};
    DrawList list;  // opaque front to back, see-through back to front
    std::vector<LightData> lights;
    // Shadows of the first shadow-casting light, over what this camera sees.
    bool shadows = false;
    Light::Shadows shadowMode = Light::Shadows::None;
    float shadowStrength = 1.0f;
    glm::mat4 shadowViewProj{1.0f};
    std::vector<DrawItem> shadowCasters;
    bool bloom = false;
    float bloomThreshold = 0.0f;
    float bloomIntensity = 0.0f;
};

// One frame, ready for the drawing backend.
struct FramePlan {
    std::vector<CameraPass> passes;
    glm::vec4 ambient{0.0f};
    int width = 0;  // screen size in pixels
    int height = 0;
    int antiAliasing = 0;
    int textureLimit = 0;
    int shadowResolution = 512;
    // Post effects over the screen picture.
    bool bloom = false;    // on a screen camera, and the bloom quality is not off
    int bloomQuality = 2;  // 1 low, 2 high
    float bloomThreshold = 0.0f;
    float bloomIntensity = 0.0f;
    float blurSize = 0.0f;  // 0: no blur
};

// Gathers the world's cameras, lights and renderers into a frame plan.
class FramePlanner {
public:
    // Shadows reach this far from the camera; beyond it surfaces are drawn unshadowed.
    static constexpr float kShadowDistance = 60.0f;

    // drawLists false: the cameras' passes without what they draw (no lights, shadows, items).
    static void Build(FramePlan& plan, bool drawLists = true);
    // A digest of all the plan makes the backend draw but where it lies (the cameras' and the
    // items' matrices, the dynamic vertices' positions, the order depth gives the items): the
    // same digest, the same places and the same order, the same picture. None (nullopt) when the
    // picture also hangs on what the targets held before, which a camera that does not clear its
    // colour keeps. `screenOnly`: of the passes, only those that draw the screen's picture,
    // which reads nothing the passes into targets draw (they only fill textures read back).
    static std::optional<std::uint64_t> PlanDigest(const FramePlan& plan, bool screenOnly = false);
    // For two plans of one digest: whether every corner of every item's box, every dynamic
    // vertex and every shadow caster lands within `pixels` of its place in the other (the
    // shadow casters in shadow-map texels). Motion smaller than that is not seen. With
    // Order::Any, the items may also be listed in another order (two see-through things at
    // nearly one depth swapped by such a motion); with Order::Same they may not.
    enum class Order { Same, Any };
    static bool PlacedAlike(const FramePlan& drawn, const FramePlan& now, float pixels,
                            Order order = Order::Same);
    // The renderers one camera would draw now, in the order of the plan.
    static void CollectCamera(Camera& camera, CameraPass& pass);
};

}  // namespace engine
