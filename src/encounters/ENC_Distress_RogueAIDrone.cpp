/*
 * Offers an open attack on the drones, a covert attempt that rests on a combat check, or leaving.
 * The open attack and a failed check both lead to Battle, at different difficulty, and a win
 * returns through BattleWon. That and a passed check end in Gratitude, which rolls the reward and
 * hands it to the shared gain page.
 */
#include "encounters/ENC_Distress_RogueAIDrone.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Distress_RogueAIDrone::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        "A salvage crew clearing out a disused military base has woken up its old combat drones. "
        "The drones have not turned hostile yet, but it is only a matter of time. "
        "The salvagers ask you to destroy the drones before they do.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Destroy the drones")).callback = [] {
        auto alarm = std::make_shared<ENode>(
            std::string("Firing the first shot has caused the rest of the drones to go into an "
                        "alarm state and turn hostile.\n\n") +
                "You will have to fight your way out now.",
            nullptr, 0, false, false);
        // The open attack fights at the full multiplier of 1.0. The alarm page is shown first, and
        // the battle starts when the player moves on from it.
        alarm->callback = [] { return Battle(1.0f); };
        return alarm;
    };
    node->AddChoice(EChoice::Cond("Disable the drones covertly", _CrewAssignment::Combat))
        .callback = [this] {
        // A passed check skips the battle entirely but earns the same thanks as a victory.
        if (CombatCheck()) {
            auto done = std::make_shared<ENode>(
                std::string("You sent over your team ") +
                    " and they manage to disable the drones. They shouldn't be a problem now, "
                    "hostile or not.",
                nullptr, 0, false, false);
            done->callback = [this] { return Gratitude(); };
            return done;
        }
        auto failed = ENode::End(
            std::string("You sent over your team ") +
            " but unfortunately, instead of shutting the drones down, they have accidentally "
            "triggered an alarm somehow.\n\n" +
            "The drones are now hostile and actively attacking your team. You will have to fight "
            "your way out.");
        // This replaces the callback that the end page came with, so moving on starts a battle
        // instead of closing the encounter. The multiplier is 0.6 against 1.0 for the open attack,
        // so a failed covert attempt still meets weaker drones.
        failed->callback = [] { return Battle(0.6f); };
        return failed;
    };
    node->AddChoice(EChoice("Leave")).callback = [] {
        return ENode::End("You have decided not to intervene in this instance.");
    };
    return node;
}

// Static, so the callbacks can start the battle without capturing the encounter. The two callers
// differ only in the multiplier they pass.
Encounter::NodePtr ENC_Distress_RogueAIDrone::Battle(float difMul) {
    return ENode::StartBattle(0, 1, _Fac::Rand, difMul, {0.0f, 0.0f, 0.0f, 1.0f}, 1, -1.0f);
}

// Serves both battles, so the reward does not depend on whether the drones were fought at 1.0 or
// 0.6.
Encounter::NodePtr ENC_Distress_RogueAIDrone::BattleWon() {
    return Gratitude();
}

Encounter::NodePtr ENC_Distress_RogueAIDrone::BattleLost() {
    return ENode::End(
        "You make a hasty retreat from the scene. There's no telling what happens to the "
        "salvagers now.");
}

Encounter::NodePtr ENC_Distress_RogueAIDrone::Gratitude() {
    const std::int32_t kind = GetOption(3);
    // The amount must be rolled after the kind, since each kind has its own range: a kind of 0
    // takes its credits from RandRange(35, 60).
    const std::int32_t amount = kind == ENC_Distress_Gain::kCredits ? RandRange(35, 60)
                                : kind == ENC_Distress_Gain::kParts ? RandRange(20, 30)
                                                                    : RandRange(5, 10);
    return ENC_Distress_Gain::GainNode(
        std::string("The salvagers are very grateful for your help. They have given you "
                    "something for your effort. ") +
            "\n\nYou have gained " + ENC_Distress_Gain::GainText(kind, amount) + "!",
        kind, amount);
}

}  // namespace Korvane
