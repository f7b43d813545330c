/*
 * Offers a gamble on a random mech: one attribute is drawn, then an even chance decides whether it
 * rises or falls. GetFirstNode only asks; Accept picks the mech, applies the change and builds the
 * result page. RosterMechs feeds both the availability test and the pick.
 */
#include "encounters/ENC_Rand_MechModified.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

#include <vector>

namespace Korvane {

namespace {

// Drops empty roster entries, so the callers can use the list without testing each mech.
std::vector<std::shared_ptr<KVUnit>> RosterMechs() {
    std::vector<std::shared_ptr<KVUnit>> list;
    for (const auto& mech : KVUnitManager::GetPlayerUnitList())
        if (mech) list.push_back(mech);
    return list;
}

// Draws 0 to 2 name a company with its description; any other draw uses the sponsor's name.
std::string Company() {
    switch (Encounter::GetOption(5)) {
        case 0:
            return "Kara Corp., a reknown company in mech augmentation, ";
        case 1:
            return "HDI Defense, a reknown company in mech augmentation,";
        case 2:
            return "ProtoSys Security, a reknown company in mech augmentation,";
        default:
            return MainControl::GetSponsorName();
    }
}

}  // namespace

std::shared_ptr<KVUnit> ENC_Rand_MechModified::GetRandMech() {
    const auto list = RosterMechs();
    // Without this exit the draw below would index an empty list.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(list.size())))];
}

bool ENC_Rand_MechModified::CheckAvailability() {
    // The test needs a mech to work on.
    return !RosterMechs().empty();
}

Encounter::NodePtr ENC_Rand_MechModified::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = ENode::End(
        Company() +
        " is offering you the chance to test their new prototype technology, which should "
        "enhance the performance of a mech. One of your mechs will be modified, but the result "
        "is not guaranteed.\n\nLet them do the test?");
    // The callback calls through this, so the encounter object must still exist when the player
    // answers.
    node->AddChoice(EChoice("Yes")).callback = [this] { return Accept(); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_MechModified::Accept() {
    const auto mech = GetRandMech();
    // The roster is read again here, as it may differ from the one CheckAvailability saw.
    if (!mech) {
        engine::Log::Warning("mech modified: no mech to test on");
        return nullptr;
    }
    const std::int32_t attribute = GetOption(4);
    // One draw sets the direction for whichever attribute was picked, and the gains are larger
    // than the losses for defend and power: 5 against 3, and 3 against 2. Hull moves by 1 either
    // way.
    const bool success = RandValue(0.5f);
    std::string text = success ? "The new prototype tech is a great success."
                               : "Unfortunately the modification doesn't go well.";
    // Each result starts with the bracket that closes the one opened before the mech's name.
    // Attribute 2 with a failed test lowers defend by 3 and ends the page with "(name) defend has
    // been decreased by 3".
    std::string result;
    switch (attribute) {
        case 0:
            mech->hull += success ? 1 : -1;
            result = success ? ") hull has been increased by 1." : ") hull has been decreased by 1";
            break;
        case 2:
            mech->defend += success ? 5 : -3;
            result =
                success ? ") defend has been increased by 5." : ") defend has been decreased by 3";
            break;
        case 3:
            mech->power += success ? 3 : -2;
            result =
                success ? ") power has been increased by 3." : ") power has been decreased by 2";
            break;
        default:
            // This draw names no attribute: the test changes nothing.
            break;
    }
    // An empty result leaves only the opening sentence on the page.
    if (!result.empty()) text += "\n\nYour mech's (" + mech->GetName() + result;
    return ENode::End(text);
}

}  // namespace Korvane
