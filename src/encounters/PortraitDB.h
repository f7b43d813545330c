#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The speaker portraits of encounters, set in the scene. The class-wide reads give none while
// the scene has no registry.
class PortraitDB : public engine::Component {
public:
    static engine::Ref<PortraitDB> instance;

    // The Federation's and the Alliance's liaison officers.
    static std::shared_ptr<engine::Sprite> GetFederation();
    static std::shared_ptr<engine::Sprite> GetAlliance();

    void OnCreate() override;

    std::shared_ptr<engine::Sprite> federation;
    std::shared_ptr<engine::Sprite> alliance;
};

}  // namespace Korvane
