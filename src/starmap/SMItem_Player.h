#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

// The player's ship on the star map: the model of the sponsor faction (none for a faction
// outside 0 to 2), and, outside free-roam mode, the icon while it stands at an object and the
// travelling model in open space.
class SMItem_Player : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    bool freeRoamMode = true;  // the model shows at all times
    engine::Ref<engine::Object> ship1;
    engine::Ref<engine::Object> ship2;
    engine::Ref<engine::Object> ship3;
    engine::Ref<engine::Object> iconObj;
    engine::Ref<engine::Object> travelObj;
    bool traveling = false;
};

}  // namespace Korvane
