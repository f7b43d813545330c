/*
 * Reports a rescue that needs no fight: the page comes straight from rescue.Found, which is given
 * the Alliance contract's Rescued and CheckCompletion, so this encounter keeps no count of its
 * own.
 */
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Encounter.h"

#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/RescueBattle.h"

namespace Korvane {

namespace {

// The contract whose rescues this encounter counts.
constexpr RescueBattle rescue{&Quest_RescueStrandedAllianceAgent::Rescued,
                              &Quest_RescueStrandedAllianceAgent::CheckCompletion};

}  // namespace

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Encounter::GetFirstNode(
    const std::string& /*ref_str*/) {
    return rescue.Found("We've found one of the stranded alliance agent!");
}

}  // namespace Korvane
