/*
 * Presents a rescue that has to be fought for and reports how it ended. GetFirstNode offers the
 * fight or GiveUp, and a finished battle comes back through BattleWon or BattleLost. All three
 * endings go through rescue.Resolve, with true only for the won battle.
 */
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle1.h"

#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/RescueBattle.h"

namespace Korvane {

namespace {

// The contract whose rescues this encounter counts.
constexpr RescueBattle rescue{&Quest_RescueStrandedAllianceAgent::Rescued,
                              &Quest_RescueStrandedAllianceAgent::CheckCompletion};

}  // namespace

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle1::GetFirstNode(
    const std::string& /*ref_str*/) {
    // GiveUp can be handed over as a plain function pointer because it is static and needs no
    // encounter object.
    return rescue.Offer(std::string("We found one of the stranded alliance agent!\n\n") +
                            "Unfortunately sensors shows that a federation fleet is closing in "
                            "fast. We'll have to engage it to break the target out.",
                        "To battle station!", "Dont Engage", &GiveUp);
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle1::GiveUp() {
    return rescue.Resolve(
        false,
        "We gave up on the target. Let's hope out employer don't get too upset when they learn "
        "about this.");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle1::BattleWon() {
    return rescue.Resolve(true, "We have secured the agent!");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle1::BattleLost() {
    // The base handler runs first and the page it returns is dropped; the one from Resolve is
    // returned instead.
    Encounter::BattleLost();
    return rescue.Resolve(false, "Not good. We have lost the agent.");
}

}  // namespace Korvane
