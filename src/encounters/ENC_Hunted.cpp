/*
 * Shows who sent the hunters and goes from that page straight into battle, then closes on a page
 * for either result. HunterFac turns the stored number into a power, and both the page and the
 * battle rely on its answer.
 */
#include "encounters/ENC_Hunted.h"

#include "encounters/ENode.h"
#include "starmap/SMControl.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

namespace {

// The powers as the enumeration spells them.
constexpr const char* kPowerNames[] = {"Federation", "Alliance", "TradeUnion"};

}  // namespace

_Fac ENC_Hunted::HunterFac() {
    const std::int32_t fac = SMControl::hunterFac;
    // Only 0 to 2 pass, because GetFirstNode uses the result as a position in the three names; 3
    // or -1 would read outside them.
    if (fac >= 0 && fac < 3) return static_cast<_Fac>(fac);
    engine::Log::Warning("hunter squadron of unknown power " + std::to_string(fac) +
                         "; the Federation's is fought");
    return _Fac::Federation;
}

Encounter::NodePtr ENC_Hunted::GetFirstNode(const std::string& /*ref_str*/) {
    // Asked once, so the named power and the one fought agree and a bad value is logged once per
    // page.
    const _Fac fac = HunterFac();
    auto node = std::make_shared<ENode>(
        std::string("You have been attacked by the hunter squadron sent by the ") +
            kPowerNames[static_cast<std::int32_t>(fac)] + ".",
        nullptr, 0, false, false);
    node->callback = [fac] {
        return ENode::StartBattle(0, 1, fac, 1.1f, {1.0f, 0.0f, 0.0f, 0.25f}, -1, -1.0f);
    };
    return node;
}

Encounter::NodePtr ENC_Hunted::BattleWon() {
    return ENode::End("That's the last of the hunter squadron, for now.");
}

Encounter::NodePtr ENC_Hunted::BattleLost() {
    return ENode::End(
        "You flee with what's left of your squad. Luckily the hunter seems to have stopped giving "
        "chase.");
}

}  // namespace Korvane
