/*
 * Ties a contract to one named colony and one battle. StartObjectives clears objective1, a won
 * battle sets it to 1, and the bonus, the debrief's text and the final success flag are all
 * derived from that value. The colony's name is written onto the star map after the location is
 * marked, both at launch and after a load. The briefing runs from GetInitNode to Closing, with an
 * optional detour through Background.
 */
#include "quests/contracts/Quest_DefendAllianceColony.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_DefendAllianceColony_Dest.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

namespace Korvane {

void Quest_DefendAllianceColony::ObjectiveAchieved() {
    // Assigned, not added, so a repeated call leaves it at 1 and the bonus cannot grow.
    objective1 = 1;
}

void Quest_DefendAllianceColony::CheckCompletion() {
    // Called after a defeat too, with objective1 still 0, so it finishes without testing the
    // objective; CompleteEnc tells the two results apart.
    CompleteNow();
}

std::string Quest_DefendAllianceColony::GetName() {
    return "Nexus-117";
}
std::string Quest_DefendAllianceColony::GetFaction() {
    return "Alliance";
}
std::string Quest_DefendAllianceColony::GetDesp() {
    return "Defend an alliance colony from a potential threat";
}
std::string Quest_DefendAllianceColony::GetObjectiveDesp() {
    return "Get to the marked location in starmap and fend off any attack";
}
std::int32_t Quest_DefendAllianceColony::GetRewardCreditsEX() {
    // A won defence gives 1 * 70 = 70 and a lost one 0 * 70 = 0, so no separate test is needed.
    return objective1 * 70;
}
std::int32_t Quest_DefendAllianceColony::GetLocCountH() {
    return 5;
}
std::int32_t Quest_DefendAllianceColony::GetLocCountV() {
    return 2;
}
std::int32_t Quest_DefendAllianceColony::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_DefendAllianceColony::GetHostileCount() {
    return 1;
}
std::int32_t Quest_DefendAllianceColony::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_DefendAllianceColony::GetDistressCount() {
    return 1;
}
std::int32_t Quest_DefendAllianceColony::GetProgressCache1() {
    return objective1;
}
void Quest_DefendAllianceColony::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

Contract::Targets Quest_DefendAllianceColony::GetTargets() {
    // The 0 is the id of the encounter built in PopulateEncounterList, and NameTheColony looks for
    // the same id on the map.
    return {{0}, 1};
}

void Quest_DefendAllianceColony::StartObjectives() {
    objective1 = 0;
    locName = kColonyName;
}

bool Quest_DefendAllianceColony::ObjectivesMet() {
    return objective1 > 0;
}

void Quest_DefendAllianceColony::NameTheColony() {
    // Only a location that carries a quest and has encounter id 0 is renamed. If none is marked
    // yet, nothing happens, so this has to run after the marking.
    for (const auto& loc : SMControl::GetLocationList())
        if (loc->HasQuest() && loc->questEncID == 0) loc->objName = kColonyName;
}

void Quest_DefendAllianceColony::Launch() {
    // The base launch comes first because it marks the location that NameTheColony then searches
    // for.
    Contract::Launch();
    NameTheColony();
}

std::int32_t Quest_DefendAllianceColony::Verify(std::int32_t tgtValue) {
    // The base check may put a missing marker back, so the naming waits until it is done. Its
    // return value is dropped and 0 is returned whatever it was.
    Contract::Verify(tgtValue);
    NameTheColony();
    return 0;
}

void Quest_DefendAllianceColony::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_DefendAllianceColony_Dest>(0)};
}

Quest::NodePtr Quest_DefendAllianceColony::GetInitNode() {
    // When there is an introduction page it is returned in place of the briefing, and nothing
    // below runs on that call.
    if (NodePtr intro = IntroductionFirst(false)) return intro;
    // Also set in StartObjectives; repeating it here means the text below does not depend on that
    // having run.
    locName = kColonyName;
    text =
        "You came just in time, captain. We have received reliable intelligence that the "
        "Federation is planning a direct attack on our colonies in this area. That is unheard "
        "of for a place with so little military presence; we believe they mean to seize the "
        "whole area.\n\n";
    text += "We need you to station yourself on ";
    text += Korvane_UI::UIText::ItalicText(locName);
    text += " to aid our defense effort. Fend off any hostile intruders.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    // Both choices copy this weak pointer, so neither keeps the quest alive and each has to lock
    // it before use.
    const std::weak_ptr<Quest> self = weak_from_this();
    node->AddChoice(EChoice("Unprecented Attacks?")).callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DefendAllianceColony>(self.lock());
        return quest ? quest->Background() : nullptr;
    };
    node->AddChoice(EChoice("Got it")).callback = [self]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DefendAllianceColony>(self.lock());
        return quest ? quest->Closing() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DefendAllianceColony::Background() {
    text =
        "The Federation has been relentless in undermining us: attacks on our troops, "
        "sabotaged facilities, intercepted convoys. But an attack on civilian colonies this far "
        "from their main base means only one thing. They are coming as an occupying force.";
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    // Background offers only the way on to Closing, so the player cannot return to the first page
    // and ask again.
    node->AddChoice(EChoice("Got it")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_DefendAllianceColony>(self.lock());
        return quest ? quest->Closing() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_DefendAllianceColony::Closing() {
    text = "Please make haste and secure the colony before they arrive.";
    return ENode::QN(text, PortraitDB::GetAlliance(), 0);
}

Quest::NodePtr Quest_DefendAllianceColony::CompleteEnc(std::int32_t /*nodeID*/) {
    // The value is still 0 after a lost battle, because only the winning path calls
    // ObjectiveAchieved.
    if (objective1 < 1) {
        text =
            "We have learned of the attack on the colony. It is a shame you could not stop it, "
            "but we consider your contract done.\n\nFarewell, captain.";
    } else {
        text =
            "We have received your report. The colony is safe and your contract is done.\n\n"
            "The Alliance thanks you, captain.";
    }
    NodePtr node = ENode::QN(text, PortraitDB::GetAlliance(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // objective1 is static, so the lambda reads it without capturing the quest, and reads it
        // when the callback runs. It passes true for 1 and false for 0, in line with the text
        // chosen above.
        if (auto quest = self.lock()) quest->CompleteQuest(objective1 > 0);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
