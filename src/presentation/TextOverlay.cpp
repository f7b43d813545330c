/*
 * Constructing a record draws its scatter, fills its members and raises the event, in that order.
 * The draws happen whether or not anyone listens, so the shared random stream advances equally
 * either way.
 */
#include "presentation/TextOverlay.h"

#include "platform/Random.h"
#include "platform/Reset.h"

#include <utility>

namespace Korvane_UI {

TextOverlay::TextOverlayHandler TextOverlay::onTextOverlayE;

KORVANE_REGISTER_RESET(TextOverlay) {
    TextOverlay::onTextOverlayE.Clear();
}

TextOverlay::TextOverlay(const glm::vec3& p, std::string m, float s)
    : pos(p + GetScatterPos()), msg(std::move(m)), scale(s) {
    // Raised in the body, after all members are initialised, so listeners see a complete record.
    onTextOverlayE.Raise(*this);
}

TextOverlay::TextOverlay(const glm::vec3& p, std::string m, const glm::vec4& col, float s)
    : pos(p + GetScatterPos()), msg(std::move(m)), scale(s), color(col), useColor(true) {
    onTextOverlayE.Raise(*this);
}

glm::vec3 TextOverlay::GetScatterPos() {
    // Separate statements: the order of the three draws is part of the battle's random stream.
    const float x = engine::Random::Range(-0.25f, 0.25f);
    const float y = engine::Random::Range(0.0f, 0.25f);
    const float z = engine::Random::Range(0.0f, 0.25f);
    return {x, y, z};
}

}  // namespace Korvane_UI
