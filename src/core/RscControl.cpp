/*
 * Keeps the three balances as class-wide 32-bit values and routes gains and spends through one
 * saturating add. Spends of credits and parts are then floored at 0, while supplies keep a
 * negative result. Gains and spends of supplies end in the low-supply check, so the event reports
 * the balance just stored.
 */
#include "core/RscControl.h"

#include "core/MainControl.h"
#include "presentation/AudioManager.h"

#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvane {

std::int32_t RscControl::credits = 100;
std::int32_t RscControl::parts = 10;
std::int32_t RscControl::supplies = 50;

engine::Event<bool> RscControl::onLowSupplyE;

KORVANE_REGISTER_RESET(RscControl) {
    RscControl::onLowSupplyE.Clear();
    RscControl::credits = 100;
    RscControl::parts = 10;
    RscControl::supplies = 50;
}

namespace {
// Amounts are 32-bit; an absurd amount (an edited save, a runaway reward) saturates instead of
// wrapping around into a negative balance.
std::int32_t Add(std::int32_t amount, std::int64_t delta) {
    // Summing in 64 bits keeps the true result for the clamp: 2147483600 + 100 gives 2147483700,
    // stored as 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(amount) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

std::int32_t RscControl::GetCredits() {
    return credits;
}
std::int32_t RscControl::GetParts() {
    return parts;
}
std::int32_t RscControl::GetSupplies() {
    return supplies;
}

std::int32_t RscControl::GainCredits(std::int32_t val) {
    credits = Add(credits, val);
    return credits;
}

std::int32_t RscControl::GainParts(std::int32_t val) {
    parts = Add(parts, val);
    return parts;
}

std::int32_t RscControl::GainSupplies(std::int32_t val) {
    supplies = Add(supplies, val);
    CheckTriggerLowSupplyWarning(supplies);
    return supplies;
}

std::int32_t RscControl::SpendCredits(std::int32_t val) {
    // The value is widened before the minus because the lowest 32-bit value has no positive
    // counterpart. With 30 credits, spending 50 gives -20, stored as 0.
    credits = std::max(0, Add(credits, -static_cast<std::int64_t>(val)));
    return credits;
}

std::int32_t RscControl::SpendParts(std::int32_t val) {
    parts = std::max(0, Add(parts, -static_cast<std::int64_t>(val)));
    return parts;
}

std::int32_t RscControl::SpendSupplies(std::int32_t val) {
    supplies = Add(supplies, -static_cast<std::int64_t>(val));
    CheckTriggerLowSupplyWarning(supplies);
    return supplies;
}

void RscControl::ResetValue(std::int32_t c, std::int32_t p, std::int32_t s) {
    credits = c;
    parts = p;
    supplies = s;
}

std::int32_t RscControl::HasSufficientResource(std::int32_t c, std::int32_t p, bool showMessage) {
    std::int32_t result = 0;
    // Each shortfall adds its own bit, so the sum doubles as the index into texts: both short is 1
    // + 2 = 3.
    if (credits < c) result += 1;
    if (parts < p) result += 2;
    if (result != 0 && showMessage) {
        AudioManager::PlayInvalidAction();
        static const char* const texts[] = {"", "Insufficient credits", "Insufficient parts",
                                            "Insufficient credits and parts"};
        MainControl::DisplayMessage(texts[result]);
    }
    return result;
}

bool RscControl::SpendRsc(std::int32_t c, std::int32_t p, bool showMessage) {
    if (HasSufficientResource(c, p, showMessage) != 0) return false;
    // Both prices are known to be covered here, so neither balance needs the floor at 0 that the
    // single spends use.
    credits = Add(credits, -static_cast<std::int64_t>(c));
    parts = Add(parts, -static_cast<std::int64_t>(p));
    return true;
}

std::int32_t RscControl::GetBattleCollectibleGain_Supplies() {
    // The upper bound is exclusive: 2, 5 yields 2, 3 or 4.
    return engine::Random::Range(2, 5);
}
std::int32_t RscControl::GetBattleCollectibleGain_Parts() {
    return engine::Random::Range(5, 11);
}
std::int32_t RscControl::GetBattleCollectibleGain_Credits() {
    return engine::Random::Range(10, 21);
}

void RscControl::CheckTriggerLowSupplyWarning(std::int32_t /*supplyValue*/) {
    // Raised with false as well, so a listener can take the warning down. With an hourly upkeep of
    // 2 the threshold is 24: 24 supplies raise false, 23 raise true.
    onLowSupplyE.Raise(GetLowSupplyTH() > static_cast<float>(supplies));
}

float RscControl::GetLowSupplyTH() {
    return 12.0f * MainControl::GetSupplyUpkeep();
}

}  // namespace Korvane
