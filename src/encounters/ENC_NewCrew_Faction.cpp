/*
 * Tells the player that the joined side is sending someone, then adds that crew member when the
 * page is continued. GetFirstNode only builds the message; GainCrew, run as its callback, creates
 * the member and returns a second page with the name.
 */
#include "encounters/ENC_NewCrew_Faction.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include <memory>
#include <string>

namespace Korvane {

ENC_NewCrew_Faction::NodePtr ENC_NewCrew_Faction::GetFirstNode() {
    // The draw only picks the wording; both messages lead to the same GainCrew.
    const std::int32_t option = GetOption(2);
    const std::string fac = GetFac1Name();
    const std::string page =
        option == 1 ? "Since you are now a part of the " + fac +
                          ", they want someone from their ranks on your squad. " +
                          "They have assigned a new member to your crew."
                    : "Since you are now a part of the " + fac +
                          ", they want to expand the size of your crew. " +
                          "They have sent someone from their ranks to join your squad.";
    auto node = ENode::End(page);
    // Creation waits for the callback, so building the page alone leaves the crew unchanged.
    node->callback = [] { return GainCrew(); };
    return node;
}

ENC_NewCrew_Faction::NodePtr ENC_NewCrew_Faction::GainCrew() {
    auto crew = std::make_shared<KVCrew>(-1, -1, true);
    // The local pointer still holds the member after this call, so the page below can read the
    // name.
    KVCrewManager::AddCrew(crew);
    return ENode::End(Korvane_UI::UIText::WrapTextGain(crew->name) +
                      " has joined your squad and is currently waiting for your assignment.");
}

}  // namespace Korvane
