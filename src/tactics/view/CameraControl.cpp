#include "tactics/view/CameraControl.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/Camera.h"

namespace Korvane {

engine::Ref<CameraControl> CameraControl::instance;

KORVANE_REGISTER_RESET(CameraControl) {
    CameraControl::instance = nullptr;
}

void CameraControl::OnCreate() {
    instance = this;
}

engine::Camera* CameraControl::GetCamera() {
    const CameraControl* self = instance.Get();
    if (!self) return nullptr;
    const auto cameras = self->GetObject().GetComponentsInChildren<engine::Camera>(true);
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace Korvane
