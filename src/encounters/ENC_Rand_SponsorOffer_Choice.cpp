/*
 * Sells either a crew member or a mech for 50 credits. The crew and mech sponsor encounters call
 * GetFirstNode after their own Launch, once CheckAvailability has passed; the crew encounter also
 * uses GetCrew for its own sale.
 */
#include "encounters/ENC_Rand_SponsorOffer_Choice.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "presentation/UIText.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

// Both limits must hold: 10 mechs and 10 crew pass, while 11 of either fail.
bool ENC_Rand_SponsorOffer_Choice::CheckAvailability() {
    return KVUnitManager::GetPlayerUnitCount() <= 10 && KVCrewManager::GetCrewCount() <= 10;
}

ENC_Rand_SponsorOffer_Choice::NodePtr ENC_Rand_SponsorOffer_Choice::GetFirstNode() {
    auto node = std::make_shared<ENode>(
        MainControl::GetSponsorName() + " is offering to provide some aid to help your effort. " +
            "You may choose either a new crew member or a new mech, but you will have to pay a "
            "small fee for it.",
        nullptr, 0, false, false);
    // The 50 is repeated in GetCrew and GetMech, so a new price must be set in all of them.
    node->AddChoice(EChoice::Cond("Get a new crew", 1, 50)).callback = [] { return GetCrew(); };
    node->AddChoice(EChoice::Cond("Get a new mech", 1, 50)).callback = [] { return GetMech(); };
    node->AddChoice(EChoice("Refuse the offer")).callback = ENode::DefaultCallback();
    return node;
}

ENC_Rand_SponsorOffer_Choice::NodePtr ENC_Rand_SponsorOffer_Choice::GetCrew() {
    RscControl::SpendCredits(50);
    // The object is made here and shared with the manager; the page then reads the name from the
    // same member.
    auto crew = std::make_shared<KVCrew>(-1, -1, Encounter::RandValue(0.5f));
    KVCrewManager::AddCrew(crew);
    return ENode::End(Korvane_UI::UIText::WrapTextGain(crew->name) +
                      " has joined your squad and is currently waiting for further assignment.");
}

ENC_Rand_SponsorOffer_Choice::NodePtr ENC_Rand_SponsorOffer_Choice::GetMech() {
    // The fee is only taken for a mech that can be given: a full roster keeps its credits.
    if (!RewardGenerator::GenerateFactionMech(false)) {
        engine::Log::Warning("sponsor offer: no mech to give");
        return nullptr;
    }
    RscControl::SpendCredits(50);
    auto end = ENode::End("You have obtained a new mech!");
    // Makes the end page list the mech just generated.
    end->showReward = true;
    return end;
}

}  // namespace Korvane
