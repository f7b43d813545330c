/*
 * Handles a rescue in which winning the battle does not settle the outcome; a random roll
 * afterwards does. Leaving and losing both resolve as failures without a roll. The odds come from
 * the active quest's GetProgressCache2 at the moment of victory, so what happened at the other
 * signals can change them.
 */
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle2.h"

#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/RescueBattle.h"

namespace Korvane {

namespace {

// The contract whose rescues this encounter counts.
constexpr RescueBattle rescue{&Quest_RescueStrandedAllianceAgent::Rescued,
                              &Quest_RescueStrandedAllianceAgent::CheckCompletion};

}  // namespace

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::GetFirstNode(
    const std::string& /*ref_str*/) {
    return rescue.Offer(
        std::string("The signal source location is guarded by a federation patrol!\n\n") +
            "Our target is probably compromised. We can either attack in attempt "
            "to rescue the target, if he's still there. Or just leave.",
        "Attack!", "Leave", &GiveUp);
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::GiveUp() {
    return rescue.Resolve(false, "Well, the target is probably a goner at this point.");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::BattleWon() {
    // Harder to find the agent while every rescue so far went well.
    const auto quest = QuestManager::GetActiveQuest();
    // The inner parentheses keep the null fallback apart from the comparison; without them the
    // cache value itself would become the threshold whenever a quest is active. A cache of 0, or
    // no active quest, gives 0.65, and 1 or more gives 0.25.
    const float threshold = (quest ? quest->GetProgressCache2() : 0) < 1 ? 0.65f : 0.25f;
    // A true roll means the agent is not found, so the higher threshold is the worse one for the
    // player.
    if (RandValue(threshold)) {
        return rescue.Resolve(
            false,
            "There's no sign of the agent we are looking for. We'll just have to inform our "
            "employer what happened.");
    }
    return rescue.Resolve(
        true,
        "We somehow managed to find the captured agent within the wreckage of the defeated "
        "federation patrol. He's safe with us now.");
}

Encounter::NodePtr Quest_RescueStrandedAllianceAgent_Battle2::BattleLost() {
    Encounter::BattleLost();
    return rescue.Resolve(false,
                          "The federation patrol is gone. We have definitely lost the agent now.");
}

}  // namespace Korvane
