/*
 * Derives a reference size with the screen's proportions, publishes its height in `refHeight` and
 * hands it to the canvas scaler.
 */
#include "presentation/ResolutionControl.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

namespace Korvane {

float ResolutionControl::refHeight = 900.0f;

KORVANE_REGISTER_RESET(ResolutionControl) {
    ResolutionControl::refHeight = 900.0f;
}

float ResolutionControl::ReferenceWidth(float w, float h) {
    if (h <= 0.0f || w / h <= 1.7777778f) return 1600.0f;
    // For 2400 x 1000 this gives 2160, which ReferenceHeight turns back into 900.
    return w * 900.0f / h;
}

float ResolutionControl::ReferenceHeight(float w, float h) {
    // A screen without a size keeps the 16:9 reference.
    if (w <= 0.0f || h <= 0.0f) return 900.0f;
    // Scales the height by the same factor as the width: 1024 x 768 gives 1600 / 1024 * 768 =
    // 1200.
    return ReferenceWidth(w, h) / w * h;
}

void ResolutionControl::OnStart() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float refWidth = ReferenceWidth(w, h);
    // Set whether or not there is a scaler, since screens read it directly.
    refHeight = ReferenceHeight(w, h);
    if (auto* scaler = GetObject().GetComponent<engine::CanvasScaler>())
        scaler->SetReferenceResolution({refWidth, refHeight});
}

}  // namespace Korvane
