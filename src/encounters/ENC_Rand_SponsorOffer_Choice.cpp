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

namespace Korvane {

bool ENC_Rand_SponsorOffer_Choice::CheckAvailability() {
    return KVUnitManager::GetPlayerUnitCount() <= 10 && KVCrewManager::GetCrewCount() <= 10;
}

std::shared_ptr<ENode> ENC_Rand_SponsorOffer_Choice::GetFirstNode() {
    auto node = std::make_shared<ENode>(
        MainControl::GetSponsorName() +
            " is offering to strengthen your company with either a new crew member or a new "
            "mech, for a small fee.\n\nWhich will it be?",
        nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Get a new crew", 1, 50)).callback = [] {
        RscControl::SpendCredits(50);
        auto crew = std::make_shared<KVCrew>(0, -1, Encounter::RandValue(0.5f));
        KVCrewManager::AddCrew(crew);
        return ENode::End(Korvane_UI::UIText::HighlightText(crew->name) + " has joined your crew.");
    };
    node->AddChoice(EChoice::Cond("Get a new mech", 1, 50)).callback = [] {
        // The fee is only taken for a mech that can be given: a full roster keeps its credits.
        if (!RewardGenerator::GenerateFactionMech(false)) {
            engine::Log::Warning("sponsor offer: no mech to give");
            return ENode::Ptr();
        }
        RscControl::SpendCredits(50);
        auto end = ENode::End("You have obtained a new mech!");
        end->showReward = true;
        return end;
    };
    node->AddChoice(EChoice("Refuse the offer")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
