/*
 * Builds the wording and the end page used by encounters that hand out credits, parts or supplies.
 * A caller settles the amount first, puts it in its text through GetText or GainText, and passes
 * the same amount with its kind to GainNode, whose callback pays it out. No state is kept between
 * these calls.
 */
#include "encounters/ENC_Distress_Gain.h"

#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "presentation/UIText.h"

namespace Korvane {

namespace {

// GetText sets the found item between the two phrases, as in "find some parts in one of the
// warehouses".
struct Site {
    const char* site;
    const char* where;
};

// GetText picks a row with GetOption(5), so that argument and the number of rows must change
// together.
constexpr Site kSites[] = {
    {"ship wreckage", "within its storage compartment"},
    {"trade outpost", "in one of the warehouses"},
    {"mining outpost", "in one of storage caches"},
    {"ship depot", "in one of the hangers"},
    {"research facility", "in one of the laboratories"},
};

}  // namespace

std::string ENC_Distress_Gain::GetText(const std::string& gain, const std::string& item,
                                       bool isItem) {
    const Site& s = kSites[MainControl::GetOption(5)];
    std::string text = std::string("The distress signal comes from a ") + s.site +
                       " which has long since been abandoned. " + "You crew manage to find some " +
                       item + " " + s.where + ". ";
    // An item page ignores `gain`, so it may be empty there. Otherwise "40" and "parts" close the
    // text as "You have gained 40 parts!".
    if (isItem)
        text += "\n\nYou have gained following item!";
    else
        text += "\n\nYou have gained " + Korvane_UI::UIText::WrapTextGain(gain + " " + item) + "!";
    return text;
}

std::string ENC_Distress_Gain::KindWord(std::int32_t kind) {
    switch (kind) {
        case kCredits:
            return "credits";
        case kParts:
            return "parts";
        case kSupplies:
            return "supplies";
        default:
            return "";
    }
}

std::int32_t ENC_Distress_Gain::RewardAmount(std::int32_t kind) {
    switch (kind) {
        case kCredits:
            return Encounter::GetRewardCredits(0);
        case kParts:
            return Encounter::GetRewardParts(0);
        case kSupplies:
            return Encounter::GetRewardSupplies(0);
        default:
            return 0;
    }
}

std::string ENC_Distress_Gain::GainText(std::int32_t kind, std::int32_t amount) {
    return Korvane_UI::UIText::WrapTextGain(std::to_string(amount) + " " + KindWord(kind));
}

std::shared_ptr<ENode> ENC_Distress_Gain::GainNode(const std::string& text, std::int32_t kind,
                                                   std::int32_t amount) {
    // Kind and amount are copied into the callback because it runs after this function has
    // returned. A kind outside the three matches no line there and grants nothing.
    auto node = ENode::End(text);
    // Announced now, granted when the player moves on.
    node->callback = [kind, amount] {
        if (kind == kCredits) RscControl::GainCredits(amount);
        if (kind == kParts) RscControl::GainParts(amount);
        if (kind == kSupplies) RscControl::GainSupplies(amount);
        return std::shared_ptr<ENode>();
    };
    return node;
}

}  // namespace Korvane
