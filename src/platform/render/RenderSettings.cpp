/*
 * Keeps one process-wide ambient colour that the setter stores unchanged and the getter returns by
 * value; a reset puts the default back.
 */
#include "platform/render/RenderSettings.h"

#include "platform/Reset.h"

namespace engine {
namespace {
const glm::vec4 kDefaultAmbient(0.21f, 0.23f, 0.26f, 1.0f);
glm::vec4 ambient = kDefaultAmbient;
}  // namespace

KORVANE_REGISTER_RESET(RenderSettings) {
    ambient = kDefaultAmbient;
}

glm::vec4 RenderSettings::AmbientColor() {
    return ambient;
}

void RenderSettings::SetAmbientColor(const glm::vec4& color) {
    ambient = color;
}

}  // namespace engine
