/*
 * Drives a line's material from two sides: a routine restarted on each enable lowers the tint's
 * alpha, while the frame update shifts the texture offset. Both go through lineR, which OnCreate
 * must bind first and which a copy binds for itself.
 */
#include "tactics/units/LaserFade.h"

#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

#include <glm/vec4.hpp>

namespace Korvane {

LaserFade::LaserFade(const LaserFade& other)
    : engine::Component(other), uvAnimationRate(other.uvAnimationRate), uvOffset(other.uvOffset) {}

void LaserFade::OnCreate() {
    lineR = GetComponent<engine::LineRenderer>();
}

void LaserFade::OnEnable() {
    StartRoutine(Fade());
}

engine::Routine LaserFade::Fade() {
    engine::LineRenderer* line = lineR.Get();
    if (!line) co_return;
    engine::Material& m = line->GetMaterial();
    m.SetColor("_TintColor", glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    float d = 0.0f;
    while (d < 1.0f) {
        m.SetColor("_TintColor", glm::vec4(0.5f, 0.5f, 0.5f, (1.0f - d) * 0.5f));
        d += engine::Time::FixedDeltaTime() / kFadeTime;
        co_await engine::WaitFixedStep{};
    }
    // The last pass can leave a faint line, such as alpha 0.02 at d = 0.96, so zero is set
    // outright.
    m.SetColor("_TintColor", glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
}

void LaserFade::OnUpdate() {
    uvOffset += uvAnimationRate * engine::Time::DeltaTime();
    if (engine::LineRenderer* line = lineR.Get())
        line->GetMaterial().SetTextureOffset("_MainTex", uvOffset);
}

}  // namespace Korvane
