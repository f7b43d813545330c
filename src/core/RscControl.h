#pragma once

#include "platform/Event.h"

#include <cstdint>

namespace Korvane {

// The company's three resources: credits, parts and supplies, and the only place where they
// change. Gains add without limit; single spends of credits and parts stop at 0; supplies may go
// below 0, which the hourly step and a lost battle treat as the end of the campaign. Every supply
// change re-checks the top panel's low-supply warning. All members are class-wide.
class RscControl {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised whenever the supplies are checked: whether they are below the warning threshold.
    static engine::Event<bool> onLowSupplyE;

    // Prices in credits of one supply and one part, for the shop and the restock dialog.
    static constexpr std::int32_t supplyValue = 6;
    static constexpr std::int32_t partValue = 3;

    static std::int32_t credits;
    static std::int32_t parts;
    static std::int32_t supplies;

    // Current amounts.
    static std::int32_t GetCredits();
    static std::int32_t GetParts();
    static std::int32_t GetSupplies();

    // Gains and spends; each returns the new amount.
    static std::int32_t GainCredits(std::int32_t val);
    static std::int32_t GainParts(std::int32_t val);
    static std::int32_t GainSupplies(std::int32_t val);
    static std::int32_t SpendCredits(std::int32_t val);
    static std::int32_t SpendParts(std::int32_t val);
    static std::int32_t SpendSupplies(std::int32_t val);
    // A new campaign or a load.
    static void ResetValue(std::int32_t c, std::int32_t p, std::int32_t s);

    // 0 when the company holds c credits and p parts; 1 credits short, 2 parts short, 3 both.
    // With showMessage a shortfall plays the invalid-action cue and says what is missing.
    static std::int32_t HasSufficientResource(std::int32_t c, std::int32_t p, bool showMessage);
    // Pays c credits and p parts only when both suffice; false (and nothing paid) otherwise.
    static bool SpendRsc(std::int32_t c, std::int32_t p, bool showMessage);

    // What a battle loot box holds: supplies 2 to 4, parts 5 to 10, credits 10 to 20.
    static std::int32_t GetBattleCollectibleGain_Supplies();
    static std::int32_t GetBattleCollectibleGain_Parts();
    static std::int32_t GetBattleCollectibleGain_Credits();

    // Shows the low-supply warning while the supplies are below the threshold; the argument is
    // not used, the current supplies are.
    static void CheckTriggerLowSupplyWarning(std::int32_t supplyValue);
    // Half a day of upkeep: 12 x the hourly supply upkeep.
    static float GetLowSupplyTH();
};

}  // namespace Korvane
