/*
 * While a current map object is set, each update copies the camera's rotation here; otherwise the
 * last rotation stays.
 */
#include "starmap/SMItem_FacingCam.h"

#include "starmap/SMControl.h"

namespace Korvane {

void SMItem_FacingCam::OnCreate() {
    thisT = &GetTransform();
}

void SMItem_FacingCam::OnUpdate() {
    if (!SMControl::GetCurrentSMObject()) return;
    const engine::Transform* cam = SMControl::GetCameraT();
    if (engine::Transform* t = thisT.Get(); t && cam) t->SetRotation(cam->Rotation());
}

}  // namespace Korvane
