/*
 * Runs a rescue in which intervening leads, on an even roll, to a battle or to pirates who flee.
 * Both good outcomes meet in Gratitude: the page about the flight calls it from its callback, and
 * a won battle reaches it through BattleWon. Leaving or losing ends the encounter without pay.
 */
#include "encounters/ENC_Distress_Hostage.h"

#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Distress_Hostage::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        "The distress signal comes from a civilian vessel. A group of pirates has held the ship "
        "hostage in a bid to ransom the owner.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Intervene")).callback = [this] {
        if (RandValue(0.5f)) {
            auto fight = std::make_shared<ENode>(
                "The pirates do not take too kindly to your intervention.\n\nPrepare for battle!",
                nullptr, 0, false, false);
            // The battle starts when the player leaves the warning page. Its outcome comes back
            // through BattleWon or BattleLost, not through the value returned here.
            fight->callback = [] {
                return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 0,
                                          -1.0f);
            };
            return fight;
        }
        auto fled = std::make_shared<ENode>(
            std::string("The pirates have been caught completely off guard with your "
                        "intervention. ") +
                "They quickly abandon the hostages and flee from the scene.",
            nullptr, 0, false, false);
        fled->callback = [this] { return Gratitude(); };
        return fled;
    };
    node->AddChoice(EChoice("Leave")).callback = [] {
        return ENode::End("You have decided not to intervene in this instance.");
    };
    return node;
}

Encounter::NodePtr ENC_Distress_Hostage::BattleWon() {
    return Gratitude();
}

Encounter::NodePtr ENC_Distress_Hostage::BattleLost() {
    return ENode::End(
        "You make a hasty retreat from the scene. There's no telling what happens to the hostage "
        "now.");
}

Encounter::NodePtr ENC_Distress_Hostage::Gratitude() {
    // The draw is used directly as a gain kind, so the three kind constants must stay 0, 1 and 2.
    const std::int32_t kind = GetOption(3);
    // The range follows the kind. With kind 1 the amount comes from RandRange(20, 30); a result of
    // 24 shows "24 parts" and later grants 24 parts, because text and payment share the same two
    // values.
    const std::int32_t amount = kind == ENC_Distress_Gain::kCredits ? RandRange(35, 60)
                                : kind == ENC_Distress_Gain::kParts ? RandRange(20, 30)
                                                                    : RandRange(5, 10);
    return ENC_Distress_Gain::GainNode(
        std::string("Having been rescued, the hostages are very grateful. ") +
            "They have given you something for your effort.\n\n" + "You have gained " +
            ENC_Distress_Gain::GainText(kind, amount) + ".",
        kind, amount);
}

}  // namespace Korvane
