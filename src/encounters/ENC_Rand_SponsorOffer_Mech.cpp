/*
 * Sells a mech of the faction for 50 credits. A chance that grows with the roster, together with a
 * free bay, decides whether it comes up; GetFirstNode then shows either the combined offer or a
 * plain yes or no that leads to Accept.
 */
#include "encounters/ENC_Rand_SponsorOffer_Mech.h"

#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Rand_SponsorOffer_Choice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <memory>

namespace Korvane {

bool ENC_Rand_SponsorOffer_Mech::CheckAvailability() {
    const float n = static_cast<float>(KVUnitManager::GetPlayerUnitCount());
    // Each mech adds 0.15 to the chance, capped at 1: 4 mechs give 0.6, so a draw of 0.4 or more
    // passes, and from 7 mechs on every draw does.
    const bool offered = engine::Random::Value() >= 1.0f - std::min(1.0f, 0.15f * n);
    // A mech needs a free bay to go to.
    return offered && KVUnitManager::GetFirstEmptyUnitSlot() != -1;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_Mech::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // The launch is already counted at this point, whichever offer is shown.
    if (ENC_Rand_SponsorOffer_Choice::CheckAvailability())
        return ENC_Rand_SponsorOffer_Choice::GetFirstNode();
    auto node = std::make_shared<ENode>(
        MainControl::GetSponsorName() +
            " is offering to provide you an additional mech at a price much lower than market "
            "rate." +
            "\n\nAccept the offer?",
        nullptr, 0, false, false);
    // The callback uses this, so the encounter object must outlive the page.
    node->AddChoice(EChoice::Cond("Yes", 1, 50)).callback = [this] { return Accept(); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_Mech::Accept() {
    // The fee is only taken for a mech that can be given.
    if (!RewardGenerator::GenerateFactionMech(false)) {
        engine::Log::Warning("sponsor offer: no mech to give");
        return nullptr;
    }
    RscControl::SpendCredits(50);
    auto node = ENode::End("You have obtained a new mech!");
    node->showReward = true;
    return node;
}

}  // namespace Korvane
