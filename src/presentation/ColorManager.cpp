#include "presentation/ColorManager.h"

namespace Korvane {

namespace {
std::vector<glm::vec4> palette;
}

const std::vector<glm::vec4>& ColorManager::GenerateColor() { return palette; }

}  // namespace Korvane
