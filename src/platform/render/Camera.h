#pragma once

#include "platform/Component.h"
#include "platform/physics/Ray.h"
#include "platform/render/LayerMask.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// A view into the world from its object's transform, looking along the object's forward axis
// (+Z) with +Y up. Each frame every enabled camera on an active object draws, in ascending
// depth, the renderers on the layers of its cullingMask, into its target texture or else onto
// the screen (the part given by its normalised viewport rectangle).
//
// Screen positions are in pixels from the lower-left corner of the screen (or of the target
// texture), with y up; the z of a screen point is the distance in front of the camera along
// its view axis.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Color, DepthOnly, Nothing };

    Camera();
    Camera(const Camera& other);  // takes every setting below
    ~Camera() override;

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // drawing order: lower first
    std::uint32_t cullingMask = LayerMask::kEverything;
    Clear clearFlags = Clear::Color;
    glm::vec4 backgroundColor{0.05f, 0.06f, 0.08f, 1.0f};
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions
    std::shared_ptr<RenderTexture> targetTexture;

    // The main camera is the one the game picks with and places screen elements for by
    // default: the first enabled camera on an active object that is marked main.
    bool isMain = false;
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order (depth, then creation).
    static std::vector<Camera*> ActiveCameras();
    static const std::vector<Camera*>& All();

    // The pixel rectangle the camera draws into: x, y, width, height.
    glm::vec4 PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // Matrices: world to view (OpenGL view space, looking down -Z) and view to clip space.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Conversions between the world and the camera's pixels.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // x, y in 0..1
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;   // z: distance in front
    // The ray from the camera through a screen point (only x and y are read).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const {
        return ScreenPointToRay(glm::vec3(screen, 0.0f));
    }

    bool DrawsLayer(int layer) const { return LayerMask::Contains(cullingMask, layer); }

private:
    // The view matrix, remembered with the count of transform changes it was made at: screens
    // place their markers over the world through the camera many times a frame, and the matrix
    // can differ only once some transform changed. A copy starts without one.
    mutable glm::mat4 view_{1.0f};
    mutable std::uint64_t viewMadeAt_ = 0;
    mutable bool viewKept_ = false;
};

}  // namespace engine
