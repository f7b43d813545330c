#include "platform/ui/UiMaterial.h"

namespace engine {

std::shared_ptr<const UiMaterial> UiMaterial::GreyScale() {
    // Immutable and shared by every scene, so it needs no reset.
    static const auto material = std::make_shared<const UiMaterial>(Shade::GreyScale);
    return material;
}

}  // namespace engine
