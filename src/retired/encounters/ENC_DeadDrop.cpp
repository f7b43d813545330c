/*
 * Supplies the shared frame of the dead-drop jobs: a briefing, a way to decline, and text for the
 * arrival. Accepting calls the virtual GetSecondNode, so a subclass decides what happens at the
 * site by overriding it, and can open its page with ArrivalText.
 */
#include "retired/encounters/ENC_DeadDrop.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_DeadDrop::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = std::make_shared<ENode>(
        "One of our contacts claims to have left a dead drop close to your position. We have "
        "reason to suspect that this is a trap, but we cannot ignore it either. We want your unit "
        "to pick it up.",
        PortraitDB::GetHQ(), 1, false, false);
    // A virtual call through this: the subclass's page appears, while the base version returns
    // null and so gives none.
    node->AddChoice(EChoice("Consider it done")).callback = [this] { return GetSecondNode(); };
    node->AddChoice(EChoice("We will let this one pass")).callback = [this] {
        return GetDeclineNode();
    };
    return node;
}

Encounter::NodePtr ENC_DeadDrop::GetSecondNode() {
    return nullptr;
}

std::string ENC_DeadDrop::GetLocationText() {
    const std::int32_t a = RandRange(0, 3);
    const std::int32_t b = RandRange(0, 3);
    // A draw of 2 falls through to the beacon. With a = 2 and b = 0 the sentence reads "The
    // designated pick up site turns out to be a lone beacon...".
    const char* place = a == 0   ? "a small asteroid field"
                        : a == 1 ? "a debris field full of ship wreckage"
                                 : "a lone beacon in the middle of no where";
    if (b == 0) return std::string("The designated pick up site turns out to be ") + place + ". ";
    if (a == 1)
        return std::string("You arrive at at ") + place +
               ", which is suppose to be the pick up site. ";
    return "";
}

std::string ENC_DeadDrop::ArrivalText() {
    // The site is drawn anew on each call, so build this text once per page or the place may
    // change.
    return GetLocationText() + "\n\nThere's no sign of any ships activity. ";
}

Encounter::NodePtr ENC_DeadDrop::GetDeclineNode() {
    // The guard covers a ship that is at no map object, where SetJob would otherwise be called
    // through null. The job is stored as this encounter's id.
    if (SMObject* obj = SMControl::GetCurrentSMObject()) obj->SetJob(GetID());
    return std::make_shared<ENode>(
        "Very well, we understand. The job is still open should you change your mind.",
        PortraitDB::GetHQ(), 1, false, false);
}

}  // namespace Korvane
