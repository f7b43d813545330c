/*
 * Turns a camera's settings and its object's pose into matrices, and uses them to carry points
 * between world and screen. PixelRect() is the base: it supplies the aspect for the projection and
 * the scale between viewport fractions and pixels. The view matrix is kept between calls, while
 * the rectangle and projection are worked out each time, so a changed setting or target size
 * counts at once.
 */
#include "platform/render/Camera.h"

#include "platform/Object.h"
#include "platform/render/InstanceList.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera::Camera() {
    InstanceList<Camera>::Add(this);
}

// Each setting is named by hand, so a new field has to be added here or copies will lose it. The
// kept view matrix is left out, and the copy needs its own entry in the list.
Camera::Camera(const Camera& other)
    : Component(other),
      projection(other.projection),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClip(other.nearClip),
      farClip(other.farClip),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      viewport(other.viewport),
      targetTexture(other.targetTexture),
      isMain(other.isMain) {
    InstanceList<Camera>::Add(this);
}

Camera::~Camera() {
    InstanceList<Camera>::Remove(this);
}

const std::vector<Camera*>& Camera::All() {
    return InstanceList<Camera>::Items();
}

Camera* Camera::Main() {
    for (Camera* c : All())
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::ActiveCameras() {
    std::vector<Camera*> out;
    for (Camera* c : All())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first; the stable sort leaves cameras of equal depth in list order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::vec4 Camera::PixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->Width())
                                  : static_cast<float>(Screen::Width());
    const float h = targetTexture ? static_cast<float>(targetTexture->Height())
                                  : static_cast<float>(Screen::Height());
    const glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    // On a 1920 by 1080 target a viewport of (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080). The
    // minimum of one pixel keeps Aspect() and the screen conversions from dividing by zero.
    return {v.x * w, v.y * h, std::max(1.0f, v.z * w), std::max(1.0f, v.w * h)};
}

int Camera::PixelWidth() const {
    return static_cast<int>(PixelRect().z);
}
int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().w);
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::ViewMatrix() const {
    // The kept matrix holds only while the transform change count stands where it was when the
    // matrix was made.
    if (viewKept_ && viewMadeAt_ == Transform::ChangeCount()) return view_;
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    const glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The engine's cameras look along +Z; OpenGL's view space looks down -Z.
    view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
    viewMadeAt_ = Transform::ChangeCount();
    viewKept_ = true;
    return view_;
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Keeps near above zero and far beyond near, since equal planes would make the projection
    // divide by zero.
    const float n = std::max(1e-4f, nearClip);
    const float f = std::max(n + 1e-3f, farClip);
    if (projection == Projection::Orthographic) {
        // Half the visible height: a size of 5 at aspect 2 shows 20 by 10 units.
        const float h = orthographicSize;
        const float w = h * Aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), Aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point level with the camera has a w of about 0 in perspective; the substitute keeps the
    // division finite.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const glm::vec3 ndc = glm::vec3(clip) / w;
    // View space looks down -Z, so -view.z is the distance in front of the camera, negative for
    // points behind it.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Inverse of WorldToScreenPoint(): screen.z is the depth along the viewing direction, not the
// distance along the slanted ray.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 r = PixelRect();
    const glm::vec2 ndc((screen.x - r.x) / r.z * 2.0f - 1.0f, (screen.y - r.y) / r.w * 2.0f - 1.0f);
    const glm::mat4 invProj = glm::inverse(ProjectionMatrix());
    // A point on the view ray at the requested distance in front of the camera.
    glm::vec4 nearView = invProj * glm::vec4(ndc, -1.0f, 1.0f);
    nearView /= nearView.w;
    glm::vec3 viewPoint;
    if (projection == Projection::Orthographic) {
        // Orthographic rays are parallel, so x and y are the same at every depth.
        viewPoint = glm::vec3(nearView.x, nearView.y, -screen.z);
    } else {
        // Stretches the near-plane point along its ray from the eye: with the near plane at 0.1
        // and a depth of 5 the scale is 50.
        const float scale = -nearView.z != 0.0f ? screen.z / -nearView.z : 0.0f;
        viewPoint = glm::vec3(nearView) * scale;
    }
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(viewPoint, 1.0f));
}

// Unprojects the pixel at the near and far planes and joins the two points, which works for both
// projections. The ray starts on the near plane, and screen.z is not used.
Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    const glm::vec4 r = PixelRect();
    const glm::vec2 ndc((screen.x - r.x) / r.z * 2.0f - 1.0f, (screen.y - r.y) / r.w * 2.0f - 1.0f);
    const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    Ray ray;
    ray.origin = glm::vec3(a);
    const glm::vec3 d = glm::vec3(b) - glm::vec3(a);
    const float len = glm::length(d);
    ray.direction = len > 0.0f ? d / len : GetTransform().Forward();
    return ray;
}

}  // namespace engine
