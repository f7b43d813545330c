/*
 * Adds up an offset from frame time and writes it to the material fetched at creation.
 */
#include "presentation/TextureScroll.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Korvane {

void TextureScroll::OnCreate() {
    if (auto* r = GetComponent<engine::Renderer>()) {
        // Called for its effect: the renderer gets its own material, which SharedMaterial then
        // returns.
        r->GetMaterial();
        mat = r->SharedMaterial();
    }
}

void TextureScroll::OnUpdate() {
    uvOffset += uvAnimationRate * engine::Time::DeltaTime();
    if (mat) mat->SetMainTextureOffset(uvOffset);
}

}  // namespace Korvane
