/*
 * Presents an accident at a randomly described facility and lets the player pay parts, risk the
 * engineers or leave. Paying and a passed engineering check both lead through a short page to
 * Gratitude, which rolls the reward. A failed check leads to an end page whose callback removes
 * one engineer from the crew.
 */
#include "encounters/ENC_Distress_Station.h"

#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Distress_Station::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kFacilities[] = {"a mining outpost", "a research facility",
                                              "a trading outpost", "a supply station"};
    static const char* const kDangers[] = {"the power core is in imminent danger of overloading",
                                           "the main structure is in danger of collapsing"};
    // Each draw must match the length of its table: GetOption(4) for the four facilities and
    // GetOption(2) for the two dangers. A phrase added without raising the argument would not be
    // picked.
    const std::string facility = kFacilities[GetOption(4)];
    const std::string danger = kDangers[GetOption(2)];
    auto node = std::make_shared<ENode>("The distress signal comes from " + facility + ". " +
                                            "There has been an accident and " + danger + ". " +
                                            "They desperately need parts to stabilize it.",
                                        nullptr, 0, false, false);
    // The 2 stands for parts in the numbering of EChoice::Cond, which differs from the gain kinds,
    // where parts are 1. Do not pass an ENC_Distress_Gain constant here.
    node->AddChoice(EChoice::Cond("Give them parts", 2, 10)).callback = [this] {
        // The parts are spent as soon as the choice is taken, while the reward waits until the
        // thanks page is left. This 10 has to equal the amount named in the condition above.
        RscControl::SpendParts(10);
        auto given = std::make_shared<ENode>(
            "You gave them the parts they need. With that, the crew manages to resolve the "
            "situation and avert a disaster.",
            nullptr, 0, false, false);
        given->callback = [this] { return Gratitude(); };
        return given;
    };
    node->AddChoice(EChoice::Cond("Send your engineers", _CrewAssignment::Engineering)).callback =
        [this] {
            if (EngineeringCheck()) {
                auto fixed = std::make_shared<ENode>(
                    std::string("You sent over your engineering team. ") +
                        " They managed to resolve the situation before things got out of hand.",
                    nullptr, 0, false, false);
                fixed->callback = [this] { return Gratitude(); };
                return fixed;
            }
            auto lost = ENode::End(std::string("You sent over your engineering team. ") +
                                   "Unfortunately, they are a few seconds too late. The structure "
                                   "collapse in a huge bang.\n\n" +
                                   "One of your crew was tragically killed.");
            // The loss is announced on the page but applied when the player moves on. Setting this
            // callback replaces the one the end page came with.
            lost->callback = [] {
                // A copy: removing the member changes the department list.
                const auto engineers = KVCrewManager::GetEngineeringCrewList();
                // With an empty list there is no index to draw, so nobody is removed. With three
                // engineers the draw gives an index from 0 to 2, and that crew member is lost.
                if (!engineers.empty())
                    KVCrewManager::RemoveCrew(engineers[static_cast<std::size_t>(
                        GetOption(static_cast<std::int32_t>(engineers.size())))]);
                return NodePtr();
            };
            return lost;
        };
    node->AddChoice(EChoice("Leave")).callback = [] {
        return ENode::End("You chose to leave them to their own fate.");
    };
    return node;
}

// Both ways of saving the facility end here, so giving parts and sending engineers earn the same
// roll.
Encounter::NodePtr ENC_Distress_Station::Gratitude() {
    // The facility has no parts to spare: it has just been given some.
    const std::int32_t kind =
        GetOption(2) == 0 ? ENC_Distress_Gain::kCredits : ENC_Distress_Gain::kSupplies;
    // Supplies are drawn from 5 to 8 here, a narrower range than the 5 to 10 used by the hostages
    // and the salvagers.
    const std::int32_t amount =
        kind == ENC_Distress_Gain::kCredits ? RandRange(35, 60) : RandRange(5, 8);
    return ENC_Distress_Gain::GainNode(
        std::string("The crews on the facility are very grateful for your help. They have given "
                    "you something in return.") +
            "\n\nYou have gained " + ENC_Distress_Gain::GainText(kind, amount) + "!",
        kind, amount);
}

}  // namespace Korvane
