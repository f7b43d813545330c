/*
 * Lets a random crew member ask for credits, with resignation as the price of a refusal.
 * GetFirstNode fixes member and sum; Help and Refuse only build the answer page and leave the
 * payment or removal to that page's callback.
 */
#include "encounters/ENC_Rand_Crew_Request.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

bool ENC_Rand_Crew_Request::CheckAvailability() {
    // The largest sum asked is 50, so 51 credits cover whatever GetFirstNode draws.
    if (RscControl::GetCredits() < 51) return false;
    const std::int32_t count = KVCrewManager::GetCrewCount();
    // The chance grows by 0.065 for each member beyond four: 8 members give 0.26.
    return count > 0 && RandValue(static_cast<float>(count - 4) * 0.065f);
}

Encounter::NodePtr ENC_Rand_Crew_Request::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Draws 7 to 10, the upper bound being exclusive, which gives 35, 40, 45 or 50 credits.
    const std::int32_t sum = RandRange(7, 11) * 5;
    const auto crew = KVCrewManager::GetRandomCrew();
    if (!crew) {
        engine::Log::Warning("crew request: no crew member");
        return nullptr;
    }
    const std::string he = crew->sex != 0 ? "she" : "he";
    auto node = std::make_shared<ENode>(
        crew->name + " is having problems with some unfortunate personal issue. " + "Unless " + he +
            " has been given a sum of credits, " + he +
            " will be forced to resign from the squad." + "\n\nHelp " + he + "?",
        nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Yes", 1, sum)).callback = [crew, sum] {
        return Help(crew, sum);
    };
    node->AddChoice(EChoice("No")).callback = [crew] { return Refuse(crew); };
    return node;
}

Encounter::NodePtr ENC_Rand_Crew_Request::Help(const std::shared_ptr<KVCrew>& crew,
                                               std::int32_t sum) {
    auto node = ENode::End(crew->name + " is very grateful that you have choose to help. ");
    // Returning an empty node means that no further page follows the payment.
    node->callback = [sum] {
        RscControl::SpendCredits(sum);
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_Rand_Crew_Request::Refuse(const std::shared_ptr<KVCrew>& crew) {
    auto node = ENode::End(crew->name + " has resigned from the squad.");
    // The callback holds the member until the removal has run.
    node->callback = [crew] {
        KVCrewManager::RemoveCrew(crew);
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
