#include "platform/ui/Image.h"

#include "platform/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace engine {

void Image::Populate(UiMesh& mesh, float alpha) const {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const auto c = rect->WorldCorners();
    const glm::vec2 solid = GlyphAtlas::SolidUv();
    mesh.AddQuad({glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])},
                 {solid, solid, solid, solid}, DrawColor(Color(), alpha), 0, UiShade::Coverage);
}

}  // namespace engine
