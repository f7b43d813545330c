#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// A pursuing pirate fleet catches the ship while it is heading elsewhere: fight back or try to
// get away (a navigation check). Either way the fleet cannot engage again until its cooldown has
// run out, unless the battle is won and the fleet destroyed.
class ENC_Hostile_Attacked : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    // Faction index of the last attacking fleet; its battle fights that faction.
    static std::int32_t fac;

    explicit ENC_Hostile_Attacked(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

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
