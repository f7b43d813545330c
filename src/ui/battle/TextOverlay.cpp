/*
 * Announces each new text through a class-wide event whose listeners are dropped on reset.
 */
#include "ui/battle/TextOverlay.h"

#include "platform/Reset.h"

#include <utility>

namespace Korvane_UI {

engine::Event<const TextOverlay&> TextOverlay::onTextOverlayE;

KORVANE_REGISTER_RESET(TextOverlay) {
    TextOverlay::onTextOverlayE.Clear();
}

TextOverlay::TextOverlay(const glm::vec3& p, std::string m, const glm::vec4& col, float s)
    : pos(p), msg(std::move(m)), color(col), scale(s) {
    // Raised last, when every member is set; listeners get a reference to the object, not a copy.
    onTextOverlayE.Raise(*this);
}

}  // namespace Korvane_UI
