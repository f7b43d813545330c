/*
 * Answers a distress signal with a soldier who can be picked up without a battle. The page is
 * built by rescue.Found, tied to the Federation contract by the two members given above.
 */
#include "retired/quests/Quest_RescueStrandedFederationAgent_Encounter.h"

#include "retired/quests/Quest_RescueStrandedFederationAgent.h"
#include "retired/quests/RescueBattle.h"

namespace Korvane {

namespace {

// The contract whose rescues this encounter counts.
constexpr RescueBattle rescue{&Quest_RescueStrandedFederationAgent::Rescued,
                              &Quest_RescueStrandedFederationAgent::CheckCompletion};

}  // namespace

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Encounter::GetFirstNode(
    const std::string& /*ref_str*/) {
    return rescue.Found("We've found one of the stranded federation soldier!");
}

}  // namespace Korvane
