#include "platform/input/PointerEvents3D.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/input/PointerReceiver3D.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace engine {
namespace {
// One camera's ray through the pointer, with what the cast looks for.
struct Cast {
    const Camera* camera;
    Ray ray;
    float farClip;
    std::uint32_t mask;
    bool operator==(const Cast& o) const {
        return camera == o.camera && ray.origin == o.ray.origin &&
               ray.direction == o.ray.direction && farClip == o.farClip && mask == o.mask;
    }
};

// One camera's ray through the pointer as last worked out, with everything it follows from: the
// same camera settings, place and turn, pixel rectangle and point give the same ray. The place
// and turn hold while the camera's own place and turn do and its parent's world version holds.
struct KeptRay {
    const Camera* camera = nullptr;
    glm::vec2 point{0.0f};
    glm::vec4 rect{0.0f};
    std::uint64_t parent = 0;  // the world version of the camera's parent, 0 for none
    glm::vec3 position{0.0f};  // local
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Camera::Projection projection = Camera::Projection::Perspective;
    float fieldOfView = 0.0f, orthographicSize = 0.0f, nearClip = 0.0f, farClip = 0.0f;
    Ray ray;
    bool Holds(const Camera& cam, glm::vec2 p, const glm::vec4& r, std::uint64_t above,
               const Transform& t) const {
        return camera == &cam && point == p && rect == r && parent == above &&
               position == t.LocalPosition() && rotation == t.LocalRotation() &&
               projection == cam.projection && fieldOfView == cam.fieldOfView &&
               orthographicSize == cam.orthographicSize && nearClip == cam.nearClip &&
               farClip == cam.farClip;
    }
};

struct State {
    Ref<Object> hovered;
    Ref<Object> pressed;
    // The last pick: its rays and what the colliders were then. The same rays against the same
    // colliders meet the same object, so the pick is not cast again.
    bool picked = false;
    std::vector<Cast> casts;
    std::uint64_t colliders = 0;  // the ray casts' tree's stamp
    std::uint64_t tree = 0;       // the object tree's count of changes (active, enabled)
    Ref<Object> pick;
    // Lists kept from frame to frame, so that a resting pointer allocates nothing.
    std::vector<Camera*> cameras;
    std::vector<Cast> next;
    std::vector<KeptRay> rays, nextRays;
};

// The camera's ray through the point, worked out again only when something it follows from
// changed (unprojecting inverts the camera's matrices). The rays of the cameras looked through
// this frame are kept for the next.
Ray RayThrough(State& s, const Camera& cam, glm::vec2 p, const glm::vec4& rect) {
    const Transform& t = cam.GetTransform();
    const Transform* up = t.Parent();
    const std::uint64_t above = up ? up->WorldVersion() : 0;
    const auto kept = std::find_if(s.rays.begin(), s.rays.end(),
                                   [&](const KeptRay& k) { return k.camera == &cam; });
    if (kept != s.rays.end() && kept->Holds(cam, p, rect, above, t)) {
        s.nextRays.push_back(*kept);
    } else {
        s.nextRays.push_back(KeptRay{&cam, p, rect, above, t.LocalPosition(), t.LocalRotation(),
                                     cam.projection, cam.fieldOfView, cam.orthographicSize,
                                     cam.nearClip, cam.farClip, cam.ScreenPointToRay(p)});
    }
    return s.nextRays.back().ray;
}

State& S() {
    static State state;
    return state;
}

Object* PickUnderPointer(State& s) {
    const glm::vec2 p = Input::MousePosition();
    std::vector<Cast>& casts = s.next;
    casts.clear();
    // The active cameras by depth, as Camera::ActiveCameras orders them (equal depths in the
    // order they were made), then looked through from the front.
    std::vector<Camera*>& cams = s.cameras;
    cams.clear();
    for (Camera* c : Camera::All()) {
        if (!c->IsActiveAndEnabled()) continue;
        cams.push_back(c);
        for (std::size_t j = cams.size() - 1; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j)
            std::swap(cams[j], cams[j - 1]);
    }
    s.nextRays.clear();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera& cam = **it;
        if (cam.targetTexture) continue;
        const glm::vec4 r = cam.PixelRect();
        if (p.x < r.x || p.y < r.y || p.x > r.x + r.z || p.y > r.y + r.w) continue;
        casts.push_back({&cam, RayThrough(s, cam, p, r), cam.farClip,
                         cam.cullingMask & Physics::kDefaultRaycastLayers});
    }
    std::swap(s.rays, s.nextRays);
    // Whether any collider moved, was made, destroyed or changed layer shows in the tree's
    // stamp once it is brought up to date, and the tree tells whether one of those lay on a
    // ray; whether one was enabled, disabled, activated or deactivated, in the object tree's
    // count of changes.
    // A collider that changed off every ray leaves the pick as it was. Only the changes are
    // brought up to date here: the tree's refit waits for a query, which a kept pick never
    // makes.
    const bool tree = BroadPhase::Enabled();
    if (tree) BroadPhase::SyncChanges();
    const auto changedOnARay = [&] {
        if (s.colliders == BroadPhase::Stamp()) return false;
        for (const Cast& c : casts)
            if (BroadPhase::RayMeetsChangesSince(s.colliders, c.ray.origin, c.ray.direction,
                                                 c.farClip))
                return true;
        return false;
    };
    if (tree && s.picked && casts == s.casts && s.tree == Object::TreeChanges() &&
        !changedOnARay()) {
        s.colliders = BroadPhase::Stamp();
        return s.pick.Get();
    }
    Object* found = nullptr;
    for (const Cast& c : casts) {
        RaycastHit hit;
        if (Physics::Raycast(c.ray, &hit, c.farClip, c.mask)) {
            found = &hit.collider->GetObject();
            break;
        }
    }
    s.picked = tree;
    std::swap(s.casts, s.next);
    s.colliders = BroadPhase::Stamp();
    s.tree = Object::TreeChanges();
    s.pick = found;
    return found;
}

// Receivers may destroy any object at once (their own, the one the pointer moves onto): every
// object is held by handle across the calls, and a handler that throws is logged.
template <class Fn>
void Send(const Ref<Object>& ref, Fn&& fn) {
    Object* object = ref.Get();
    if (!object) return;
    // Take the receivers first: a hook may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<PointerReceiver3D*>(c.get()) && c->IsActiveAndEnabled())
            targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets) {
        Component* c = t.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            fn(*dynamic_cast<PointerReceiver3D*>(c));
        } catch (const std::exception& e) {
            Log::Error("error in a pointer handler of " + c->GetObject().Name() + ": " + e.what());
        } catch (...) {
            Log::Error("error in a pointer handler of " + c->GetObject().Name());
        }
    }
}
}  // namespace

KORVANE_REGISTER_RESET(PointerEvents3D) {
    S() = State{};
}

void PointerEvents3D::Dispatch() {
    State& s = S();
    const Ref<Object> now = PickUnderPointer(s);
    const Ref<Object> before = s.hovered;
    if (now.Get() != before.Get()) {
        Send(before, [](PointerReceiver3D& r) { r.OnPointerExit3D(); });
        s.hovered = now;
        Send(now, [](PointerReceiver3D& r) { r.OnPointerEnter3D(); });
    }
    if (Input::GetMouseButtonDown(0) && now) {
        s.pressed = now;
        Send(now, [](PointerReceiver3D& r) { r.OnPointerDown3D(); });
    }
    if (Input::GetMouseButtonUp(0)) {
        const Ref<Object> pressed = s.pressed;
        s.pressed = nullptr;
        Send(pressed, [](PointerReceiver3D& r) { r.OnPointerUp3D(); });
    }
}

Object* PointerEvents3D::Hovered() {
    return S().hovered.Get();
}

}  // namespace engine
