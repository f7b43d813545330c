/*
 * Sells a crew member for the sponsor. GetFirstNode hands over to the combined offer while its
 * size limits hold and otherwise asks a plain yes or no; Accept goes through the same GetCrew as
 * the combined offer.
 */
#include "encounters/ENC_Rand_SponsorOffer_Crew.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Rand_SponsorOffer_Choice.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

bool ENC_Rand_SponsorOffer_Crew::CheckAvailability() {
    return KVCrewManager::NeedMoreCrew() < 1.0f;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_Crew::GetFirstNode(const std::string& /*ref_str*/) {
    // Launch comes before the branch because the combined offer makes no launch call itself.
    Launch();
    if (ENC_Rand_SponsorOffer_Choice::CheckAvailability())
        return ENC_Rand_SponsorOffer_Choice::GetFirstNode();
    auto node = std::make_shared<ENode>(
        MainControl::GetSponsorName() +
            " is offering to send you a new crew to aid in your effort, for a small price." +
            "\n\nAccept the offer?",
        nullptr, 0, false, false);
    // This 50 must match the fee that GetCrew spends.
    node->AddChoice(EChoice::Cond("Yes", 1, 50)).callback = [] { return Accept(); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_Crew::Accept() {
    return ENC_Rand_SponsorOffer_Choice::GetCrew();
}

}  // namespace Korvane
