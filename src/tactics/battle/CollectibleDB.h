#pragma once

#include "platform/Object.h"

#include <memory>
#include <vector>

namespace Korvane {

// The catalogue of pickup templates, a settings asset found by resource path. Each template
// builds a pickup object carrying a Collectible whose templateID is its catalogue position.
class CollectibleDB {
public:
    static constexpr const char* kPath = "DB_Dravik/CollectibleDB";

    std::vector<engine::Blueprint> collectibleList;

    // The templates of the asset at kPath; none (and a warning) when it cannot be loaded.
    static std::vector<engine::Blueprint> Load();
};

}  // namespace Korvane
