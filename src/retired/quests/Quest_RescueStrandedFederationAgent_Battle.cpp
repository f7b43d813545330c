/*
 * Turns the outcome of one contested rescue into a result for the Federation contract. The first
 * page leads either to a fight or to GiveUp, and a fight ends in BattleWon or BattleLost. Each of
 * these endings calls rescue.Resolve once, which keeps the counting out of this class.
 */
#include "retired/quests/Quest_RescueStrandedFederationAgent_Battle.h"

#include "retired/quests/Quest_RescueStrandedFederationAgent.h"
#include "retired/quests/RescueBattle.h"

namespace Korvane {

namespace {

// The contract whose rescues this encounter counts.
constexpr RescueBattle rescue{&Quest_RescueStrandedFederationAgent::Rescued,
                              &Quest_RescueStrandedFederationAgent::CheckCompletion};

}  // namespace

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::GetFirstNode(
    const std::string& /*ref_str*/) {
    return rescue.Offer(std::string("We found one of the stranded federation agent!\n\n") +
                            "Unfortunately sensors shows that a pirate fleet is closing in "
                            "fast. We'll have to engage it to break the target out.",
                        "To battle station!", "Dont Engage", &GiveUp);
}

// Declining the fight is resolved as a failed rescue, the same result that losing it gives; only
// the text differs.
Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::GiveUp() {
    return rescue.Resolve(
        false,
        "We gave up on the federation soldier. Let's hope out the federation don't get too upset "
        "when they learn about this.");
}

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::BattleWon() {
    return rescue.Resolve(true, "We have secured the soldier!");
}

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Battle::BattleLost() {
    // Called for what the base class does on a defeat; its returned page is not used.
    Encounter::BattleLost();
    return rescue.Resolve(false, "Not good. We have lost the soldier.");
}

}  // namespace Korvane
