#include "platform/input/PointerEvents3D.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/input/PointerReceiver3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <exception>
#include <vector>

namespace engine {
namespace {
struct State {
    Ref<Object> hovered;
    Ref<Object> pressed;
};
State& S() {
    static State state;
    return state;
}

Object* PickUnderPointer() {
    const glm::vec2 p = Input::MousePosition();
    std::vector<Camera*> cams = Camera::ActiveCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const Camera& cam = **it;
        if (cam.targetTexture) continue;
        const glm::vec4 r = cam.PixelRect();
        if (p.x < r.x || p.y < r.y || p.x > r.x + r.z || p.y > r.y + r.w) continue;
        RaycastHit hit;
        const Ray ray = cam.ScreenPointToRay(p);
        if (Physics::Raycast(ray, &hit, cam.farClip,
                             cam.cullingMask & Physics::kDefaultRaycastLayers))
            return &hit.collider->GetObject();
    }
    return nullptr;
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
    const Ref<Object> now = PickUnderPointer();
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
