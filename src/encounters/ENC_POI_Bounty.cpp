/*
 * Plays out a hunt for a wanted party, from the sighting to the payment. The opening page draws
 * the power that posted the bounty and keeps it in fac, which BattleWon reads later to name who
 * pays. Attacking goes straight to the battle, while demanding surrender draws a bribe, an escape
 * or a forced fight. Credits are paid from page callbacks, after the page that announces them.
 */
#include "encounters/ENC_POI_Bounty.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include <memory>

namespace Korvane {

namespace {

// A node that leaves the player only the fight.
Encounter::NodePtr OnlyAttack(const std::string& text) {
    // Attack is the sole choice, so both the refused bribe and the defied demand lead into the
    // same battle as the opening page.
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("Attack")).callback = [] { return ENC_POI_Bounty::Battle(); };
    return node;
}

}  // namespace

Encounter::NodePtr ENC_POI_Bounty::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // One draw sets both names, so the rival is always the other power: a Federation bounty can
    // accuse the party of spying for the Alliance, never for the Federation.
    const bool federation = RandValue(0.5f);
    fac = federation ? "Federation" : "Alliance";
    const std::string rival = federation ? "Alliance" : "Federation";
    std::string offence = Offence(GetOption(6), fac, rival);
    // Some offences end with a full stop and others don't. Option 1, "ferrying a wanted fugitive",
    // gets one here, while option 0 keeps its own, so the sentence about the bounty follows
    // cleanly either way.
    if (offence.empty() || offence.back() != '.') offence += ".";
    text = "Scanner has picked up a party wanted by the " + fac + " for " + offence +
           " A hefty bounty awaits whoever manages to capture or destroy it.";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("Attack")).callback = [] { return Battle(); };
    // Surrender is a member function, so the callback holds this and the encounter must outlive
    // the page. Battle is static and needs no capture.
    node->AddChoice(EChoice("Approach and demand them to surrender")).callback = [this] {
        return Surrender();
    };
    node->AddChoice(EChoice("Ignore it")).callback = ENode::DefaultCallback();
    return node;
}

std::string ENC_POI_Bounty::Offence(std::int32_t option, const std::string& fac,
                                    const std::string& rival) {
    // The default stands for draw 5 and also catches any value outside 0 to 4, so the result is
    // never empty.
    switch (option) {
        case 0:
            return "carrying out various attacks on civilian convoys.";
        case 1:
            return "ferrying a wanted fugitive";
        case 2:
            return "spying for the " + rival;
        case 3:
            return "several heists in " + fac + " space";
        case 4:
            return "supplying sensitive information to the " + rival;
        default:
            return "smuggling dangerous and highly illegal substances.";
    }
}

Encounter::NodePtr ENC_POI_Bounty::Battle() {
    return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, 0, -1.0f);
}

Encounter::NodePtr ENC_POI_Bounty::Surrender() {
    const std::string demand = "You approach the ship, demand it to surrender.\n\n";
    switch (GetOption(3)) {
        case 0: {
            auto bribe = ENode::End(demand + "To your surprise, they offer you a bribe of " +
                                    Korvane_UI::UIText::WrapTextGain("50 credits") +
                                    " in return for you to ignore them.");
            bribe->AddChoice(EChoice("Accept")).callback = [] {
                auto took = ENode::End("You took the credits and move on.");
                // Paid when the player moves on.
                took->callback = [] {
                    // This 50 repeats the figure in the bribe's text; the two must change
                    // together.
                    RscControl::GainCredits(50);
                    return NodePtr();
                };
                return took;
            };
            bribe->AddChoice(EChoice("Decline")).callback = [] {
                return OnlyAttack(
                    "Seeing their bribe refused, they turn hostile and open fire. There is only "
                    "one way out of this now.");
            };
            return bribe;
        }
        case 1:
            return ENode::End(demand +
                              "They ignore your demand and make a run for it. Their ship is "
                              "faster than yours, and they soon vanish from your sensors.");
        default:
            return OnlyAttack(demand +
                              "They ignore your demand and attack. Fighting is the only way now.");
    }
}

Encounter::NodePtr ENC_POI_Bounty::BattleWon() {
    // The bounty is rolled in tens, so a roll of 8 pays 80 credits. The callback captures the
    // value, which keeps the payment equal to the amount in the text.
    const std::int32_t bounty = RandRange(7, 11) * 10;
    auto node =
        ENode::End("You took down the wanted party. Upon bringing the news to the " + fac +
                   ", you have been duly rewarded for your effort.\n\n" + "You have gained " +
                   Korvane_UI::UIText::WrapTextGain(std::to_string(bounty) + " credits") + ".");
    // Paid when the player moves on.
    node->callback = [bounty] {
        RscControl::GainCredits(bounty);
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
