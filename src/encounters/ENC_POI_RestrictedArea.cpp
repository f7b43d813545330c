/*
 * Opens on an intruder alert that leaves two ways out: fight at once or try to disengage. A failed
 * escape ends in the same battle.
 */
#include "encounters/ENC_POI_RestrictedArea.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_POI_RestrictedArea::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kPlaces[] = {"a Syndicate compound", "a smuggler's den",
                                          "a mercenaries base", "some private restricted area"};
    text = std::string("You have accidentally strayed into ") + kPlaces[GetOption(4)] +
           ". They don't respond kindly to any intruders. " +
           "\n\nYou are attacked as soon as you are discovered.";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("To battle station!")).callback = [] { return Battle(); };
    // Disengage receives the failure handler as a member pointer, so DisengageFail must keep a
    // signature that fits it.
    node->AddChoice(EChoice("Try to disengage")).callback = [this] {
        return Disengage(&ENC_POI_RestrictedArea::DisengageFail);
    };
    return node;
}

Encounter::NodePtr ENC_POI_RestrictedArea::Battle() {
    // Drawn on every call, so each battle gets its own strength: a draw of 1.1 passes a multiplier
    // a tenth above the plain 1.0.
    const float difMul = RandRange(0.85f, 1.2f);
    return ENode::StartBattle(0, 1, _Fac::Rand, difMul, {1.0f, 0.0f, 1.0f, 1.0f}, 1, -1.0f);
}

// The handler returns nothing, so the node from Battle is dropped and only the start of the battle
// matters here.
void ENC_POI_RestrictedArea::DisengageFail() {
    Battle();
}

}  // namespace Korvane
