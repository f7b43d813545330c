/*
 * Computes a pulsing alpha from the engine's running time and writes it to one kind of target.
 * OnCreate looks up the target for `type` once and keeps it; each update then passes through
 * Apply, which switches on the same `type`. A target that was not found is skipped, so changing
 * `type` after creation leaves nothing to drive.
 */
#include "presentation/OscImageAlpha.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <numbers>

namespace Korvane {

void OscImageAlpha::OnCreate() {
    switch (type) {
        case _Type::UIImage:
            img = GetComponent<engine::Image>();
            text = GetComponent<engine::Text>();
            break;
        case _Type::Sprite:
            if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                // A sprite without a material of its own draws with the shared one; its pulse
                // must not fade every other sprite.
                if (!sprite->SharedMaterial())
                    sprite->SetSharedMaterial(std::make_shared<engine::Material>(
                        *engine::SpriteRenderer::DefaultMaterial()));
                mat = sprite->GetMaterials().front();
            }
            break;
        case _Type::Mesh:
            mRend = GetComponent<engine::Renderer>();
            break;
        case _Type::Canvas:
            canvasG = GetComponent<engine::CanvasGroup>();
            break;
    }
}

float OscImageAlpha::AlphaAt(double time) const {
    // The absolute value makes `freq` the number of pulses a second: at 1.5 the wave peaks at 1/3
    // s and is back at 0 at 2/3 s. Double precision keeps the phase exact as the time grows.
    const double wave = std::abs(std::sin(static_cast<double>(freq) * time * std::numbers::pi));
    float a = min + (max - min) * static_cast<float>(wave);
    // With min 0 and max 1 this gives 1 while the wave is above 0.5, two thirds of each pulse.
    // Exactly 0.5 rounds to 0, so a blink needs a max above 0.5.
    if (flashing) a = std::nearbyint(a);  // the default rounding: halves to even
    return a;
}

void OscImageAlpha::OnUpdate() {
    Apply();
}

void OscImageAlpha::Apply() {
    const float a = AlphaAt(engine::Time::TimeSinceStart());
    switch (type) {
        case _Type::UIImage:
            if (engine::Image* i = img.Get()) {
                // The colour is read back first so that only its alpha changes and tints set
                // elsewhere survive.
                glm::vec4 c = i->Color();
                c.a = a;
                i->SetColor(c);
            }
            if (engine::Text* t = text.Get()) {
                glm::vec4 c = t->Color();
                c.a = a;
                t->SetColor(c);
            }
            break;
        case _Type::Sprite:
            if (mat) {
                glm::vec4 c = mat->Color();
                c.a = a;
                mat->SetColor(c);
            }
            break;
        case _Type::Mesh:
            if (engine::Renderer* r = mRend.Get()) r->SetEnabled(a > 0.5f);
            break;
        case _Type::Canvas:
            if (engine::CanvasGroup* g = canvasG.Get()) g->SetAlpha(a);
            break;
    }
}

}  // namespace Korvane
