/*
 * Offers credits for one random crew member. GetFirstNode fixes the member and the price, and both
 * travel in the "Yes" callback to ReleaseCrew, which pays and removes at once.
 */
#include "encounters/ENC_Rand_Crew_Release.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

// Each member beyond four adds 0.065 to the chance: 10 members give 6 * 0.065 = 0.39. With four or
// fewer the value is zero or below.
bool ENC_Rand_Crew_Release::CheckAvailability() {
    const std::int32_t count = KVCrewManager::GetCrewCount();
    return count > 0 && RandValue(static_cast<float>(count - 4) * 0.065f);
}

Encounter::NodePtr ENC_Rand_Crew_Release::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // The upper bound is exclusive, so the draw is 15 to 18 and the price 150, 160, 170 or 180.
    const std::int32_t price = RandRange(15, 19) * 10;
    const auto crew = KVCrewManager::GetRandomCrew();
    if (!crew) {
        engine::Log::Warning("crew release: no crew member");
        return nullptr;
    }
    const std::string he = crew->sex != 0 ? "she" : "he";
    auto node = std::make_shared<ENode>(
        "Another mercenary band has taken an interest in one of your crew, and they would like "
        "to acquire that crew's service. " +
            std::string("Ther are willing to pay you a hefty sum of credits if you agree to let ") +
            he + "." + "\n\nLet " + crew->name + " go for " + std::to_string(price) + "credits?",
        nullptr, 0, false, false);
    // Captured by value, so the deal carried out matches the member and price on the page.
    node->AddChoice(EChoice("Yes")).callback = [crew, price] { return ReleaseCrew(crew, price); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_Crew_Release::ReleaseCrew(const std::shared_ptr<KVCrew>& crew,
                                                      std::int32_t price) {
    RscControl::GainCredits(price);
    KVCrewManager::RemoveCrew(crew);
    // The shared pointer keeps the name readable after the removal.
    return ENode::End(crew->name + " has left the squad.");
}

}  // namespace Korvane
