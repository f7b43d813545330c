/*
 * Offers a gift of supplies and rolls for what comes back. The cost is taken first, then a
 * volunteer is tried, and only without one can the refugees give parts. The text member is
 * rewritten by the gift and extended by whichever outcome is drawn.
 */
#include "encounters/ENC_POI_Refugee.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_POI_Refugee::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kPlaces[] = {"a derelict mining outpost", "a disused supply station",
                                          "an abandon storage facility"};
    text = std::string("You come across a group of war refugees hiding in ") +
           kPlaces[GetOption(3)] + ". " +
           "You can tell that they are clearly in desperate need of more supplies.";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Give them some supplies", 0, 5)).callback = [this] {
        return GiveSupplies();
    };
    node->AddChoice(EChoice("Leave")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_POI_Refugee::GiveSupplies() {
    // Spent before any roll, so the supplies are gone whatever the outcome. The 5 matches the
    // condition on the choice that leads here.
    RscControl::SpendSupplies(5);
    text =
        "You gave them whatever supplies you could spare. The refugees are very grateful for "
        "your help.";
    // A volunteer needs luck, a crew that wants one (never within three days of a hire) and
    // room aboard; the tests stop at the first that fails.
    if (RandValue(0.5f) && RandValue(KVCrewManager::NeedMoreCrew()) &&
        KVCrewManager::GetCrewCount() < 13) {
        // The crew member is created before the text because the page quotes the name. With 12
        // aboard this one makes 13, after which the count test above turns further volunteers
        // away.
        auto crew = std::make_shared<KVCrew>(-1, -1, false);
        KVCrewManager::AddCrew(crew);
        text += " One of them has volunteered to serve on board your ship.\n\n" +
                Korvane_UI::UIText::WrapTextGain(crew->name) +
                " has joined your squad and is currently waiting for your assignment.";
        return ENode::End(text);
    }
    // Reached only without a volunteer. Half of these cases end with thanks alone and the other
    // half go on to the parts.
    if (!RandValue(0.5f))
        return ENode::End(text + "\n\nYou left in the knowledge that you have helped.");
    const std::int32_t parts = GetRewardParts(0);
    return ENC_Distress_Gain::GainNode(
        text + " They give you some parts they have no need of." + "\n\nYou have gained " +
            ENC_Distress_Gain::GainText(ENC_Distress_Gain::kParts, parts) + "!",
        ENC_Distress_Gain::kParts, parts);
}

}  // namespace Korvane
