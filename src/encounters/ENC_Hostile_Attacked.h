#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// A pursuing pirate fleet catches the ship while it is heading elsewhere: fight back or try to
// get away (a navigation check). Either way the fleet cannot engage again until its cooldown has
// run out, unless the battle is won and the fleet destroyed.
class ENC_Hostile_Attacked : public ContentClass<ENC_Hostile_Attacked, Encounter, 21> {
public:
    // Faction index of the last attacking fleet; its battle fights that faction.
    static std::int32_t fac;

    // "Retaliate" or "Try to disengage".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The escape attempt; its failure fights the battle of "Retaliate".
    NodePtr Run();
    void DisengageFail();
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The attacking fleet; none once it is gone or the stored index names no fleet.
    static SMFloatingObject* GetObject();

private:
    static NodePtr Battle();
};

}  // namespace Korvane
