/*
 * Offers the player a bid of 50 credits on a batch of power cores and settles it with one weighted
 * draw. GetFirstNode counts the launch and hands over to _GetFirstNode, whose two choices lead to
 * Yes or No. Credits are taken after a won draw, so a lost bid costs nothing.
 */
#include "retired/encounters/ENC_BoostBattle.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include "platform/Log.h"

#include <vector>

namespace Korvane {

bool ENC_BoostBattle::CheckAvailability() {
    return KVCrewManager::GetEngineeringCount() > 0;
}

Encounter::NodePtr ENC_BoostBattle::GetFirstNode(const std::string& ref_str) {
    count += 1;
    // _GetFirstNode builds the same page without touching count, so calling it directly shows the
    // offer uncounted.
    return _GetFirstNode(ref_str);
}

// Looked up again for each page, so the portrait follows the post if its holder changes between
// pages.
std::shared_ptr<engine::Sprite> ENC_BoostBattle::Speaker() {
    const auto officer = KVCrewManager::GetOfficerLogistic();
    return officer ? officer->icon : PortraitDB::GetLiasion();
}

Encounter::NodePtr ENC_BoostBattle::_GetFirstNode(const std::string& /*ref_str*/) {
    engine::Log::Info(std::to_string(KVCrewManager::GetEngineeringCount()));
    auto node = std::make_shared<ENode>(
        "Word has it that HammerTech has developed a new line of prototype power cores, and they "
        "could prove very useful to our mechs. I believe we could obtain a batch of them if we "
        "put in a bid.",
        Speaker(), 0, false, false);
    EChoice& go = node->AddChoice(EChoice("Go ahead (cost 50 credits)"));
    // Passes from 50 credits upward. The price stands in three places, the label, this check and
    // the SpendCredits call in Yes, and they have to change together.
    go.check = [] { return RscControl::GetCredits() > 49; };
    // Captures a bare this, so the encounter object must outlive the page.
    go.callback = [this] { return Yes(); };
    node->AddChoice(EChoice("We can't spare the credits")).callback = [this] { return No(); };
    return node;
}

Encounter::NodePtr ENC_BoostBattle::Yes() {
    const auto officer = KVCrewManager::GetOfficerLogistic();
    const float logistic = officer ? static_cast<float>(officer->logistic) : 0.0f;
    // Weights, not percentages: index 0 wins and index 1 loses. With logistics 50 they are 1.25 to
    // 1, a chance of 1.25 / 2.25, or about 56%. Without an officer logistic is 0 and the bid is an
    // even 1 to 1.
    const std::vector<float> odds = {1.0f + logistic * 0.5f / 100.0f, 1.0f};
    if (MainControl::GetOption(odds) != 0)
        return std::make_shared<ENode>("I'm afraid we have lost the bid.", Speaker(), 0, false,
                                       false);
    // Reached after a win alone. The balance isn't looked at again here; the check on the choice
    // has done that.
    RscControl::SpendCredits(50);
    std::string text =
        "We manage to secure the power cores. They will be installed to the mech and ready by "
        "next deployment. Engineering estimated that they would last for 3 deployment before they "
        "are depleted.";
    switch (GetOption(3)) {
        case 0:
            text += "\n\n\nAll of your mechs damage has been increased by 2.";
            break;
        case 1:
            text += "\n\n\nAll of your mechs attack has been increased by 10.";
            break;
        default:
            text += "\n\n\nAll of your mechs defence has been increased by 10.";
            break;
    }
    return std::make_shared<ENode>(text, Speaker(), 0, false, false);
}

Encounter::NodePtr ENC_BoostBattle::No() {
    return std::make_shared<ENode>("Understood. Maybe next time then.", Speaker(), 0, false, false);
}

}  // namespace Korvane
