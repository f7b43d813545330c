#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

class SMObject;

// The star-map controller: the player's ship and the map object it is at. The sector and its
// objects come with the star map; the battle hand-over asks for the current object, hides and
// shows the map around a battle and lets the ship run from a lost one.
class SMControl : public engine::Component {
public:
    static engine::Ref<SMControl> instance;

    // The map object the ship is at, or the last one it was at.
    static SMObject* GetCurrentSMObject();
    // At no object or at a distress signal; otherwise whether the current object is hostile.
    static bool InSpace();
    static void OnBattleStart();
    static void OnBattleEnd();
    // The ship leaves the battle site: 1.5 units in a random horizontal direction, heading on
    // 5 units further, with no target object.
    static void RunFromBattle();

    void OnCreate() override;

    engine::Ref<SMObject> currentSMObject;
    engine::Ref<SMObject> lastSMObject;
    engine::Ref<engine::Object> playerShip;
    engine::Ref<SMObject> shipTarget;
    glm::vec3 shipDestination{0.0f};
};

}  // namespace Korvane
