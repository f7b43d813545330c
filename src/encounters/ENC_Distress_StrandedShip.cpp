/*
 * Describes a stranded ship at random and lets the player give supplies, send engineers or leave.
 * GiveSupplies builds the same choice for the first page and for the page after a failed repair,
 * so both lead to the same payment and thanks. The captain's pronoun is drawn once and carried
 * through the callbacks into Gratitude, where the reward is rolled.
 */
#include "encounters/ENC_Distress_StrandedShip.h"

#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

namespace {

// "Give them supplies", offered on the first page and again after a failed repair.
EChoice GiveSupplies(ENC_Distress_StrandedShip* enc, const std::string& pronoun) {
    // In the numbering of EChoice::Cond 0 stands for supplies, while the gain kinds use 0 for
    // credits. The 3 must match the amount spent in the callback.
    EChoice choice = EChoice::Cond("Give them supplies", 0, 3);
    // The pronoun is copied because the reference may be gone when the choice is taken. The
    // encounter is held as a plain pointer, so it must outlive the pages built here.
    choice.callback = [enc, pronoun] {
        RscControl::SpendSupplies(3);
        auto given = std::make_shared<ENode>(
            "You gave them some supplies, that should be enough for them to last until the "
            "repair team arrives.",
            nullptr, 0, false, false);
        given->callback = [enc, pronoun] { return enc->Gratitude(pronoun); };
        return std::shared_ptr<ENode>(given);
    };
    return choice;
}

}  // namespace

Encounter::NodePtr ENC_Distress_StrandedShip::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kShips[] = {"a merchant ship", "a research vessel", "a mining barge",
                                         "a civilian transport"};
    static const char* const kCauses[] = {"engine failure", "power unit break down",
                                          "hardware malfunction", "faulty system"};
    const std::string ship = kShips[GetOption(4)];
    // Ship and cause are drawn separately, so any of the four ships can appear with any of the
    // four causes.
    const std::string cause = kCauses[GetOption(4)];
    // Drawn once and passed on, because a second draw in Gratitude could turn the same captain
    // from "He" into "She".
    const std::string pronoun = GetOption(2) == 0 ? "He" : "She";
    auto node = std::make_shared<ENode>(
        "You found " + ship + " stranded as a result of " + cause + ".\n\n" +
            "The captain is asking you to help as their supplies are running low. " + pronoun +
            " claims that a repair team is on the way but they may take some time to arrive. ",
        nullptr, 0, false, false);
    node->AddChoice(GiveSupplies(this, pronoun));
    node->AddChoice(EChoice::Cond("Send your engineers", _CrewAssignment::Engineering)).callback =
        [this, pronoun] {
            if (EngineeringCheck()) {
                auto fixed = std::make_shared<ENode>(
                    std::string("You sent over your engineering team. ") +
                        "They managed to get the broken ship fixed in no time.",
                    nullptr, 0, false, false);
                fixed->callback = [this, pronoun] { return Gratitude(pronoun); };
                return fixed;
            }
            // A failed repair costs no crew, unlike the one at the damaged station. It opens
            // another page with choices instead of ending the encounter.
            auto failed = std::make_shared<ENode>(
                std::string("You sent over your engineering team. ") +
                    "Unfortunately, the problem is a lot more complicated than expected." +
                    "They didn't manage to fix anything.\n\nWhat now?",
                nullptr, 0, false, false);
            // The engineers are not offered again, so there is a single repair attempt. Giving
            // supplies from here still earns the full thanks.
            failed->AddChoice(GiveSupplies(this, pronoun));
            failed->AddChoice(EChoice("Just Leave")).callback = ENode::DefaultCallback();
            return failed;
        };
    node->AddChoice(EChoice("Leave")).callback = [] {
        return ENode::End("You chose to leave them to their own fate.");
    };
    return node;
}

// The caller supplies the pronoun, and the kind and amount are rolled anew here. How the ship was
// helped does not affect the reward.
Encounter::NodePtr ENC_Distress_StrandedShip::Gratitude(const std::string& pronoun) {
    // The ship is short of supplies itself, so it never pays in them.
    const std::int32_t kind =
        GetOption(2) == 0 ? ENC_Distress_Gain::kCredits : ENC_Distress_Gain::kParts;
    // A credit reward comes from RandRange(35, 60) and a parts reward from RandRange(20, 30), so
    // the kind has to be settled first.
    const std::int32_t amount =
        kind == ENC_Distress_Gain::kCredits ? RandRange(35, 60) : RandRange(20, 30);
    return ENC_Distress_Gain::GainNode(
        std::string("The captain of the ship is very grateful for your help. ") + pronoun +
            " has given you something in return." + "\n\nYou have gained " +
            ENC_Distress_Gain::GainText(kind, amount) + ".",
        kind, amount);
}

}  // namespace Korvane
